/*
 * Reads a table of replacement texts from a JSON file in the asset directory and looks them up by
 * the original text. A failed load still returns a usable, empty table and reports the reason
 * through the problem argument, which a load without trouble leaves untouched.
 */
#include "platform/backend/window/WorldCaptions.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"

namespace backend {

WorldCaptions WorldCaptions::Load(const std::string& assetDir, std::string& problem) {
  WorldCaptions table;
  const std::filesystem::path file = std::filesystem::path(assetDir) / "Captions.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "no captions (" + file.string() + " cannot be read); world texts show as set";
    return table;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<engine::JsonValue> json = engine::Json::Parse(text.str(), error);
  const engine::JsonValue* captions = json && json->IsObject() ? json->Find("captions") : nullptr;
  if (!captions || !captions->IsObject()) {
    problem = file.string() + " is not a {\"captions\": {...}} table" +
              (error.empty() ? "" : ": " + error);
    return table;
  }
  for (const auto& [from, to] : captions->AsObject()) {
    if (!to.IsString()) {
      // One bad entry doesn't cost the others; with several, the last one is reported.
      problem = file.string() + ": the caption of \"" + from + "\" is not a text";
      continue;
    }
    table.captions_[from] = to.AsString();
  }
  return table;
}

// The result points into the table, so it must not outlive it; nullptr means no caption.
const std::string* WorldCaptions::Find(std::string_view text) const {
  const auto at = captions_.find(text);
  return at == captions_.end() ? nullptr : &at->second;
}

}  // namespace backend
