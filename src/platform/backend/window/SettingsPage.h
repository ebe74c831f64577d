#pragma once
// The pause menu's settings page: sound effects and music (on/off, volume), the interface's
// language, full screen, the window's size and the gamepad's rumble. The page only shows and
// changes; what a change does (the sound, the store, the window) is the program's, through
// write, and what the page shows comes from read each frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/window/PauseMenu.h"
#include "platform/backend/window/WindowPlacement.h"

namespace backend {

struct PlayerSettings {
  bool effectsOn = true;
  float effectsVolume = 1.0f;  // 0..1
  bool musicOn = true;
  float musicVolume = 0.6f;  // 0..1
  std::string language = "zh";
  bool fullscreen = false;
  WindowSize windowSize;
  bool rumble = true;
};

class SettingsPage final : public MenuPage {
 public:
  // The window sizes offered, portrait first (the window's own size leads when it is none).
  static const std::vector<WindowSize>& Sizes();
  static std::string SizeText(WindowSize size);

  SettingsPage(std::function<PlayerSettings()> read,
               std::function<void(const PlayerSettings&)> write)
      : read_(std::move(read)), write_(std::move(write)) {}

  std::string EntryKey() const override { return "menu.settings"; }
  void Rows(std::vector<MenuRow>& out) override;

 private:
  MenuRow Toggle(const char* label, bool on, bool PlayerSettings::*field);
  MenuRow Slider(const char* label, float value, float PlayerSettings::*field);

  std::function<PlayerSettings()> read_;
  std::function<void(const PlayerSettings&)> write_;
};

}  // namespace backend
