#pragma once
// The texts the player reads, in every language the game speaks. The tables are data: every
// JSON file in <asset dir>/Strings/, each an object of entries
//
//   { "Conveyor": { "zh": "传送带", "en": "Conveyor" },
//     "任务":      { "zh": "任务",   "en": "Tasks" },
//     "menu.resume": { "zh": "继续", "en": "Resume" } }
//
// An entry's key is the text as the game sets it (a pad's name, a panel's Chinese text), so
// that the game's own texts stay what they are in the world and its dump and are translated
// only where they are drawn; texts that only the window shows (its menus) have dotted keys.
// Chinese ("zh") is the game's own language and the default.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

namespace engine {

class StringTable {
 public:
  static constexpr std::string_view kFolder = "Strings";
  static constexpr std::string_view kDefaultLanguage = "zh";

  // Every *.json of <assetDir>/Strings in file-name order. A file that cannot be read or is
  // not a table, an entry that is not an object of texts, a key a second file defines again
  // (the later one wins): each is a line in problems, and the rest loads.
  static StringTable Load(const std::string& assetDir, std::vector<std::string>& problems);

  // The entries of one parsed table; source names it in problems.
  void AddTable(const JsonValue& table, std::string_view source,
                std::vector<std::string>& problems);
  void Add(std::string_view key, std::string_view language, std::string_view text);

  // The key's text in that language; nullptr when the key or its language is absent.
  const std::string* Find(std::string_view key, std::string_view language) const;
  // What a player of that language reads for key: its text in the language, else in
  // Chinese, else the key as it stands (a price, a number, a text with no entry). A text
  // without an entry whose part before its last space has one reads as that part's text
  // followed by the rest ("Hire staff 1/3").
  std::string Text(std::string_view key, std::string_view language) const;
  std::size_t Size() const { return entries_.size(); }
  bool Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

 private:
  const std::string* InLanguage(std::string_view key, std::string_view language) const;

  using ByLanguage = std::map<std::string, std::string, std::less<>>;  // language -> text
  std::map<std::string, ByLanguage, std::less<>> entries_;
};

}  // namespace engine
