/*
 * Turns a resource path into a cached clip: the first lookup reads the JSON recipe, checks it and
 * has it synthesised. Load stores whatever Build returns, null included, so a failed path is
 * neither read nor logged again until Clear. The key is the path alone, so a later call with
 * another assetDir still gets the first result.
 */
#include "platform/engine/ClipLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/engine/ClipSynth.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Json.h"
#include "platform/engine/JsonFields.h"

namespace engine {

namespace {
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}
}  // namespace

bool ClipLibrary::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t begin = 0;
  // The <= gives a trailing slash one more pass: for "a/" begin reaches 2, the size, and the empty
  // part is refused.
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!NameChar(c)) return false;
    begin = end + 1;
  }
  return true;
}

const AudioClip* ClipLibrary::Load(const std::string& assetDir, std::string_view resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second.get();
  std::string path(resourcePath);
  auto clip = IsSafePath(path) ? Build(assetDir, path) : nullptr;
  if (!IsSafePath(path)) log_->Write("audio clip \"" + path + "\": not a resource path");
  // Taken before the move empties clip; the map's unique_ptr then owns the object, so the pointer
  // holds until Clear or the library's end.
  const AudioClip* result = clip.get();
  clips_.emplace(std::move(path), std::move(clip));
  return result;
}

std::unique_ptr<AudioClip> ClipLibrary::Build(const std::string& assetDir,
                                              const std::string& path) {
  const std::string file = path + ".json";
  std::ifstream in(assetDir + "/" + file, std::ios::binary);
  if (!in) {
    log_->Write(file + ": no such audio clip");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error = "no JSON codec installed";
  std::optional<JsonValue> json;
  if (Json::HasCodec()) json = Json::Parse(text.str(), error);
  if (!json) {
    log_->Write(file + ": " + error);
    return nullptr;
  }
  ClipRecipe recipe;
  JsonFieldReader reader(*json);
  reader.SetCollectUnknown(true);
  recipe.Reflect(reader);
  // Unknown fields are only logged; the errors gathered below are what stop the clip.
  for (const std::string& unknown : reader.Unknown())
    log_->Write(file + ": " + unknown + ": not a recipe field (ignored)");
  std::vector<std::string> errors = reader.Errors();
  if (errors.empty()) errors = ClipSynth::Check(recipe);
  for (const std::string& e : errors) log_->Write(file + ": " + e);
  if (!errors.empty()) return nullptr;
  return ClipSynth::Synthesise(recipe, path);
}

}  // namespace engine
