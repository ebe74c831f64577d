/*
 * Builds the rows of the settings page from the current player settings and gives each row a
 * callback that stores a change. Rows reads the settings once for display; a callback reads them
 * afresh, replaces one field and writes the whole struct back through write_. The callbacks hold a
 * pointer to the page, so the page must outlive the rows it fills.
 */
#include "platform/backend/window/SettingsPage.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Texts.h"

namespace backend {

const std::vector<WindowSize>& SettingsPage::Sizes() {
  static const std::vector<WindowSize> sizes = {{540, 960}, {720, 1280}, {1080, 1920},
                                                {960, 540}, {1280, 720}, {1920, 1080}};
  return sizes;
}

std::string SettingsPage::SizeText(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The member pointer picks which bool the row changes, so one function serves all the on/off
// settings.
MenuRow SettingsPage::Toggle(const char* label, bool on, bool PlayerSettings::*field) {
  MenuRow row;
  row.kind = MenuRow::Kind::Toggle;
  row.label = label;
  row.on = on;
  row.changed = [this, field](const MenuRow& changed) {
    // Read again here rather than captured with the row: writing back an older copy would undo
    // changes made to other fields since.
    PlayerSettings s = read_();
    s.*field = changed.on;
    write_(s);
  };
  return row;
}

MenuRow SettingsPage::Slider(const char* label, float value, float PlayerSettings::*field) {
  MenuRow row;
  row.kind = MenuRow::Kind::Slider;
  row.label = label;
  row.value = value;
  row.changed = [this, field](const MenuRow& changed) {
    PlayerSettings s = read_();
    s.*field = changed.value;
    write_(s);
  };
  return row;
}

void SettingsPage::Rows(std::vector<MenuRow>& out) {
  const PlayerSettings now = read_();
  out.push_back(Toggle("settings.effects", now.effectsOn, &PlayerSettings::effectsOn));
  out.push_back(
      Slider("settings.effectsVolume", now.effectsVolume, &PlayerSettings::effectsVolume));
  out.push_back(Toggle("settings.music", now.musicOn, &PlayerSettings::musicOn));
  out.push_back(Slider("settings.musicVolume", now.musicVolume, &PlayerSettings::musicVolume));

  MenuRow language;
  language.kind = MenuRow::Kind::Choice;
  language.label = "settings.language";
  for (std::string_view code : engine::Texts::kLanguages) {
    language.options.push_back("language." + std::string(code));
    // The option is already in the list, so its index is the size less one. A language that
    // matches no code leaves the row's default choice.
    if (code == now.language) language.choice = static_cast<int>(language.options.size()) - 1;
  }
  language.changed = [this](const MenuRow& changed) {
    PlayerSettings s = read_();
    // The options were added in the order of kLanguages, so the choice indexes that array
    // directly; it must stay within it.
    s.language = std::string(engine::Texts::kLanguages[changed.choice]);
    write_(s);
  };
  out.push_back(std::move(language));

  out.push_back(Toggle("settings.fullscreen", now.fullscreen, &PlayerSettings::fullscreen));

  MenuRow size;
  size.kind = MenuRow::Kind::Choice;
  size.label = "settings.windowSize";
  std::vector<WindowSize> sizes = Sizes();
  auto same = [&](WindowSize s) {
    return s.width == now.windowSize.width && s.height == now.windowSize.height;
  };
  // A window dragged to 800x600 matches none of the six sizes, so it goes in front: seven options,
  // with choice 0 selected. At 720x1280 nothing is added and choice 1 is selected.
  if (std::none_of(sizes.begin(), sizes.end(), same)) sizes.insert(sizes.begin(), now.windowSize);
  for (WindowSize s : sizes) {
    // Taken before the option is added, so the size of the list is the index this option will get.
    if (same(s)) size.choice = static_cast<int>(size.options.size());
    size.options.push_back(SizeText(s));
  }
  // The list is captured by value: it may hold the extra first entry, and the choice must index
  // the same list the player saw.
  size.changed = [this, sizes](const MenuRow& changed) {
    PlayerSettings s = read_();
    s.windowSize = sizes[static_cast<std::size_t>(changed.choice)];
    write_(s);
  };
  out.push_back(std::move(size));

  out.push_back(Toggle("settings.rumble", now.rumble, &PlayerSettings::rumble));
}

}  // namespace backend
