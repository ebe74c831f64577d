/*
 * Holds recent lines in a bounded queue; Contains looks for a whole line among those still held.
 */
#include "platform/engine/DebugLog.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void DebugLog::Write(std::string_view line) {
  if (lines_.size() == kMaxLines) lines_.pop_front();
  lines_.emplace_back(line);
  ++total_;
  // The explicit length matters: a string_view need not end in a null.
  if (echo_) std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
