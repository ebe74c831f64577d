#pragma once
// The interface's language, process-wide (main thread only): which of the string table's
// texts the player reads. Interface texts (UIText) lay out what Shown gives for their text, so
// the game keeps setting, saving and dumping its own words while the screen reads in the
// player's language. Nothing installed (headless runs, tests): every text shows as it stands.
//
//   Texts::Install(StringTable::Load(assetDir, problems));
//   Texts::SetLanguage("en");
//   ImGui::Button(Texts::Shown("menu.resume").c_str());
#include <string>
#include <string_view>

#include "platform/engine/StringTable.h"

namespace engine {

class Texts {
 public:
  // Replaces the table (and keeps the language).
  static void Install(StringTable table);
  // "zh" (the default) or "en"; any other code reads the Chinese texts.
  static void SetLanguage(std::string_view language);
  static const std::string& Language();
  // What the player reads for a game's text or a dotted key (see StringTable::Text).
  static std::string Shown(std::string_view keyOrText);
  // The languages the game speaks, in the settings page's order.
  static constexpr std::string_view kLanguages[] = {"zh", "en"};
  // Changes with every Install and SetLanguage that changes something: texts laid out
  // before it lay themselves out again.
  static unsigned Generation();
  // No table, Chinese (tests).
  static void Reset();
};

}  // namespace engine
