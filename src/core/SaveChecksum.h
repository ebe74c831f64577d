#pragma once
// The checksum stored beside a saved record ("data.check"): a flipped bit, a truncated text or
// a hand edit of the record no longer matches it, so the game treats the record as damaged
// instead of reading a changed game into play.
#include <array>
#include <string>
#include <string_view>

class SaveChecksum {
 public:
  // The checksum's text held in place, so that a save computes it without allocating.
  class Text {
   public:
    std::string_view View() const { return {chars_.data(), chars_.size()}; }

   private:
    friend class SaveChecksum;
    std::array<char, 24> chars_{};
  };

  // "fnv1a64:" and 16 lower-case hex digits of the 64-bit FNV-1a hash of the text.
  static Text Compute(std::string_view text);
  static std::string Of(std::string_view text) { return std::string(Compute(text).View()); }
  // Whether the stored checksum text is the one of this record text.
  static bool Matches(std::string_view text, std::string_view checksum);
};
