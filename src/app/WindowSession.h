#pragma once
// The windowed run of the game: opens the window for the command line's options (or says why
// it cannot, and the run goes on headless), then runs the engine's frames in it and reports
// the screenshot and benchmark the command line asked for.
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/LaunchConfig.h"

class ServiceSetup;
namespace backend {
class WindowGame;
}
namespace engine {
class Engine;
}

namespace app {

// The window for the command line's options; nullptr after one line on err when there is no
// display. It touches no engine state until attached.
std::unique_ptr<backend::WindowGame> OpenGameWindow(const LaunchConfig& config, std::ostream& err);
// The settings key holding where the player left the window ("423x752+428+24").
inline constexpr const char* kWindowPlacementKey = "WindowPlacement";

// Attaches the window to the engine (screen size, renderer, input) and writes its notes to the
// debug log; before the first frame. A run the player plays opens where the player left the
// window last time, when that is still on a display, and with the player's window settings;
// the pause menu gets its settings page.
void AttachGameWindow(backend::WindowGame& window, engine::Engine& engine,
                      const LaunchConfig& config);
// At the end of a run the player played: stores where the window is now.
void RememberWindowPlacement(const backend::WindowGame& window, engine::Engine& engine,
                             const LaunchConfig& config);

// Runs until the window closes, the game quits or the run's seconds pass; false when what the
// run had to write (the screenshot) failed.
// beforeFrame runs before each game frame (the scenario's steps); firstFrame once, right after
// the first frame is on screen.
bool RunInWindow(backend::WindowGame& window, const LaunchConfig& config, ServiceSetup& services,
                 const std::function<void()>& beforeFrame, const std::function<void()>& firstFrame,
                 std::ostream& out, std::ostream& err);

}  // namespace app
