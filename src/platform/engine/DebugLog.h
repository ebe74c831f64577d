#pragma once
// The engine's debug log: every line is kept (the most recent kMaxLines, for the state dump
// and the on-screen box) and echoed to standard error when echo is on (--debug).
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DebugLog {
 public:
  static constexpr std::size_t kMaxLines = 2000;

  void Write(std::string_view line);
  void SetEcho(bool echo) { echo_ = echo; }
  const std::deque<std::string>& Lines() const { return lines_; }
  std::size_t TotalWritten() const { return total_; }
  bool Contains(std::string_view line) const;

 private:
  std::deque<std::string> lines_;
  std::size_t total_ = 0;
  bool echo_ = false;
};

}  // namespace engine
