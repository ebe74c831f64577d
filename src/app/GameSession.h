#pragma once
// One run of the game: sets up the engine with its store, clock and seed, loads the scene
// the command line names, runs frames (headless: a fixed frame time) until the run ends, quits
// as the app does (which saves), and writes the state dump when asked.
#include <iosfwd>

#include "app/LaunchConfig.h"

namespace app {

// Returns the process exit status.
int RunGame(const LaunchConfig& config, std::ostream& out, std::ostream& err);

}  // namespace app
