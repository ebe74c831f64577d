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
// the player, the counts of figures and props by template, the funeral chain (hearses, belts,
// plots, mourners, money spots, unlock pads), the analytics events sent (when
// given: name and map, in order), the main panel's widgets by path and the debug log lines;
// indented JSON text. docs/scenarios.md describes the shape.
std::string DumpState(engine::Engine& engine,
                      const std::vector<sdk::OutboxEvent>* analytics = nullptr);

}  // namespace app
