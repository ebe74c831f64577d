/*
 * Reads a stream or a named file into a string in 64 KB chunks, giving up as soon as the total
 * would pass the limit. ReadFileBounded settles the errors of opening and leaves the rest to
 * ReadBounded.
 */
#include "platform/engine/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadBounded(std::istream& in, std::size_t limit, std::string& error) {
  std::string bytes;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    // Bytes kept so far never exceed limit, so the subtraction cannot wrap. A stream of exactly
    // limit bytes passes; one more byte fails.
    if (got > limit - bytes.size()) {
      error = "larger than " + std::to_string(limit >> 20) + " MB";
      return std::nullopt;
    }
    // The last, short read puts the stream in a failed state, yet its bytes still count and are
    // added before the loop ends.
    bytes.append(chunk, got);
  }
  if (in.bad()) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ReadFileBounded(const std::string& path, std::size_t limit,
                                           std::string& error) {
  std::error_code ignored;
  // On POSIX systems opening a directory for reading can succeed, so it is caught before the open.
  if (std::filesystem::is_directory(path, ignored)) {
    error = std::strerror(EISDIR);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return ReadBounded(in, limit, error);
}

}  // namespace engine
