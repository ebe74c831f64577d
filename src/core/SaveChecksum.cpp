#include "core/SaveChecksum.h"

#include <cstdint>

namespace {

constexpr std::string_view kPrefix = "fnv1a64:";

std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string SaveChecksum::Of(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(kPrefix);
  const std::uint64_t hash = Fnv1a64(text);
  for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kDigits[(hash >> shift) & 0xf]);
  return out;
}

bool SaveChecksum::Matches(std::string_view text, std::string_view checksum) {
  return checksum == Of(text);
}
