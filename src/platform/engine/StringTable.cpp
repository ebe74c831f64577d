/*
 * Loads JSON tables into a two-level map, key to language to text, and looks texts up with
 * fallbacks. Load passes each parsed file to AddTable, which stores its texts through Add, so what
 * comes later replaces what came before. Text asks InLanguage, which asks Find, and ends with the
 * key itself when nothing matches. Problems are appended to the caller's list and loading goes on.
 */
#include "platform/engine/StringTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms keep a missing folder from throwing: the loop is never entered and the
  // list comes back empty, which Load reports.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified; sorting fixes which file wins when two define the same key.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

StringTable StringTable::Load(const std::string& assetDir, std::vector<std::string>& problems) {
  StringTable table;
  const std::filesystem::path folder = std::filesystem::path(assetDir) / kFolder;
  const std::vector<std::filesystem::path> files = TableFiles(folder);
  if (files.empty()) problems.push_back("no string tables in " + folder.string());
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that did not open is not parsed, so error stays empty and the problem line gives no
    // reason.
    const std::optional<JsonValue> json = in ? Json::Parse(text.str(), error) : std::nullopt;
    if (!json || !json->IsObject()) {
      problems.push_back(file.string() + " is not a table of texts" +
                         (error.empty() ? "" : ": " + error));
      continue;
    }
    table.AddTable(*json, file.filename().string(), problems);
  }
  return table;
}

void StringTable::AddTable(const JsonValue& table, std::string_view source,
                           std::vector<std::string>& problems) {
  const std::string where(source);
  for (const auto& [key, entry] : table.AsObject()) {
    if (!entry.IsObject()) {
      problems.push_back(where + ": \"" + key + "\" is not an object of texts");
      continue;
    }
    if (Has(key)) problems.push_back(where + ": \"" + key + "\" is defined again");
    // A second definition replaces the whole entry: after {zh, en} and then {zh}, only zh is left.
    entries_[key].clear();
    for (const auto& [language, text] : entry.AsObject()) {
      if (text.IsString())
        Add(key, language, text.AsString());
      else
        problems.push_back(where + ": \"" + key + "\"." + language + " is not a text");
    }
  }
}

void StringTable::Add(std::string_view key, std::string_view language, std::string_view text) {
  auto at = entries_.find(key);
  if (at == entries_.end()) at = entries_.emplace(std::string(key), ByLanguage{}).first;
  at->second[std::string(language)] = std::string(text);
}

// The pointer leads into the map: adding other keys leaves it valid, but clearing its entry does
// not.
const std::string* StringTable::Find(std::string_view key, std::string_view language) const {
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) return nullptr;
  const auto text = entry->second.find(language);
  return text == entry->second.end() ? nullptr : &text->second;
}

const std::string* StringTable::InLanguage(std::string_view key, std::string_view language) const {
  if (const std::string* text = Find(key, language)) return text;
  return Find(key, kDefaultLanguage);
}

std::string StringTable::Text(std::string_view key, std::string_view language) const {
  if (const std::string* text = InLanguage(key, language)) return *text;
  // A name the game completes with a count or a mark ("Hire staff 1/3", "Hire staff √").
  const std::size_t space = key.rfind(' ');
  // The whole key was tried first. For "Hire staff 1/3" the last space is at 10, so "Hire staff"
  // is looked up and " 1/3" is put back with its space. A space at 0 would leave nothing to look
  // up.
  if (space != std::string_view::npos && space > 0)
    if (const std::string* text = InLanguage(key.substr(0, space), language))
      return *text + std::string(key.substr(space));
  return std::string(key);
}

}  // namespace engine
