#pragma once
// The player's settings of the windowed game: the interface's language, full screen, the
// window's size and the gamepad's rumble (the sound's are the AudioManager's own). Each is a
// settings key of its own (docs/save-format.md), changed on the pause menu's settings page,
// stored at once and applied at the next start.
#include <memory>

#include "app/LaunchConfig.h"

namespace backend {
class MenuPage;
class WindowGame;
}  // namespace backend
namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* kLanguageKey = "language";             // "zh" (default) or "en"
inline constexpr const char* kFullscreenKey = "window.fullscreen";  // 1 = full screen
inline constexpr const char* kWindowSizeKey = "window.size";        // "720x1280"
inline constexpr const char* kRumbleKey = "gamepad.rumble";         // 0 = off; default on

// The string tables and the stored language, before anything is drawn; problems with the
// tables go to the debug log.
void InstallTexts(engine::Engine& engine, const LaunchConfig& config);
// The stored window settings of a run the player plays (a picture or a measurement takes
// none but the language): the size when no placement was remembered, then full screen; and
// the rumble for every run.
void ApplyWindowSettings(backend::WindowGame& window, engine::Engine& engine, bool playersRun,
                         bool placed);
// The pause menu's settings page, working on this window and the engine's store.
std::unique_ptr<backend::MenuPage> MakeSettingsPage(backend::WindowGame& window,
                                                    engine::Engine& engine);

}  // namespace app
