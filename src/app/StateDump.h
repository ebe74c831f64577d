#pragma once
// The state dump (--dump): one JSON object describing the end of a run, for tests and tools.
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace sdk {
struct OutboxEvent;
}

namespace app {

// Game time, game state, scene, the saved record as the store holds it, every settings key,
// the analytics events sent (when given: name and map, in order) and the debug log lines;
// indented JSON text.
std::string DumpState(engine::Engine& engine,
                      const std::vector<sdk::OutboxEvent>* analytics = nullptr);

}  // namespace app
