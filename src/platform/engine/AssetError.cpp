/*
 * Builds one exception from one or many problem lines: what() gives them joined by newlines, while
 * Problems() keeps them as separate entries.
 */
#include "platform/engine/AssetError.h"

namespace engine {

namespace {
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}
}  // namespace

AssetError::AssetError(const std::string& message)
    : std::runtime_error(message), problems_{message} {}

AssetError::AssetError(const std::vector<std::string>& problems)
    : std::runtime_error(JoinLines(problems)), problems_(problems) {}

}  // namespace engine
