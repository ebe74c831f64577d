/*
 * Hashes a text with 64-bit FNV-1a, writes the result as a fixed-length text, and matches a stored
 * checksum by computing it afresh and comparing characters.
 */
#include "core/SaveChecksum.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kPrefix = "fnv1a64:";

std::uint64_t Fnv1a64(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // Where char is signed, a byte above 127 would otherwise be sign-extended and flip the upper
    // bits of the hash as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

SaveChecksum::Text SaveChecksum::Compute(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  static_assert(kPrefix.size() + 16 == std::tuple_size_v<decltype(Text::chars_)>);
  Text out;
  auto at = std::copy(kPrefix.begin(), kPrefix.end(), out.chars_.begin());
  const std::uint64_t hash = Fnv1a64(text);
  for (int shift = 60; shift >= 0; shift -= 4) *at++ = kDigits[(hash >> shift) & 0xf];
  return out;
}

bool SaveChecksum::Matches(std::string_view text, std::string_view checksum) {
  return checksum == Compute(text).View();
}
