#pragma once
// Finding and reading asset files by resource path. A resource path is a relative,
// slash-separated name without extension ("Prefabs/Props/ConveyorBelt"); its file is
// <asset dir>/<path>.json. Paths that could leave the asset directory (absolute, "..",
// backslashes, drive letters, control characters) are refused before any file is touched.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"

namespace engine {

class AssetFiles {
 public:
  // Files larger than this are refused rather than read (the biggest asset is a few kB).
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // Relative, slash-separated plain names: nothing that could leave the asset directory.
  static bool IsResourcePath(std::string_view path);
  // "Prefabs/Props/Hearse" -> "Prefabs/Props/Hearse.json"; AssetError for a bad path.
  static std::string FileName(std::string_view resourcePath);
  // The last name of the path ("Hearse").
  static std::string_view LastName(std::string_view resourcePath);
  // The parsed file; AssetError naming fileName when it is missing, unreadable or not JSON.
  static JsonValue ReadJson(const std::string& assetDir, const std::string& fileName);
};

}  // namespace engine
