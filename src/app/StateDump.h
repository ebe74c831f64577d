#pragma once
// The state dump (--dump): one JSON object describing the end of a run, for tests and tools.
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Game time, game state, scene, the saved record as the store holds it, every settings key and
// the debug log lines; indented JSON text.
std::string DumpState(engine::Engine& engine);

}  // namespace app
