#pragma once
// Reading a file that someone hands the program (a scenario, an exported game) with a limit on
// its size, so a device or a runaway file (/dev/zero) fails after a few megabytes instead of
// filling memory.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

// Far above any scenario or exported game (a few kilobytes), far below trouble. Limits are
// whole megabytes.
inline constexpr std::size_t kMaxInputBytes = 4u << 20;

// The stream's bytes up to its end; nothing, with the reason in error ("larger than 4 MB",
// the system's words for a failed read), when it holds more than limit bytes or fails.
std::optional<std::string> ReadBounded(std::istream& in, std::size_t limit, std::string& error);
// The same for a file by name; a directory or a missing file is an error too.
std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t limit,
                                           std::string& error);

}  // namespace engine
