/*
 * Maps resource paths to file names and reads those files as JSON. FileName checks the path and
 * adds the extension; ReadJson takes the finished file name without repeating that check, loads
 * the text and parses it. Failures found on the way are thrown as AssetError with the path or file
 * name in the message.
 */
#include "platform/engine/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/AssetError.h"

namespace engine {

namespace {

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative and would fall below 0x20; the
    // cast lets such names through.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '\\' || c == ':' || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool AssetFiles::IsResourcePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    // Splits "Prefabs/Props/Hearse" into three names. A leading, doubled or trailing slash
    // produces an empty name, which IsPlainName refuses, so "/a", "a//b" and "a/" all fail.
    std::string_view name = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!IsPlainName(name)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

namespace {

std::string ReadText(const std::string& assetDir, const std::string& fileName) {
  std::filesystem::path path = std::filesystem::path(assetDir) / fileName;
  std::error_code ec;
  // With an error code this returns false instead of throwing, so a directory or an unreachable
  // path is reported as not found too.
  if (!std::filesystem::is_regular_file(path, ec))
    throw AssetError(fileName + ": file not found (asset directory \"" + assetDir + "\")");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) throw AssetError(fileName + ": cannot read (" + ec.message() + ")");
  // The limit is 16 << 20 = 16777216 bytes; a file of exactly that size is still read.
  if (size > AssetFiles::kMaxFileBytes)
    throw AssetError(fileName + ": " + std::to_string(size) + " bytes is too large for an asset");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(fileName + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw AssetError(fileName + ": read failed");
  return std::move(text).str();
}

}  // namespace

std::string AssetFiles::FileName(std::string_view resourcePath) {
  if (!IsResourcePath(resourcePath))
    throw AssetError("\"" + std::string(resourcePath) +
                     "\" is not a resource path (names separated by /, no . or .. parts)");
  return std::string(resourcePath) + ".json";
}

// Returns a view into the argument, valid only as long as the caller's text. A path without a
// slash is returned whole.
std::string_view AssetFiles::LastName(std::string_view resourcePath) {
  std::size_t slash = resourcePath.rfind('/');
  return slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
}

JsonValue AssetFiles::ReadJson(const std::string& assetDir, const std::string& fileName) {
  std::string text = ReadText(assetDir, fileName);
  if (!Json::HasCodec()) throw AssetError(fileName + ": no JSON codec is installed");
  std::string error;
  std::optional<JsonValue> json = Json::Parse(text, error);
  if (!json) throw AssetError(fileName + ": invalid JSON: " + error);
  return std::move(*json);
}

}  // namespace engine
