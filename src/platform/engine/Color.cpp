/*
 * Parses colour text in two ways: text starting with '#' is decoded as hex digits, and other text
 * must match a name in a fixed table. Empty or unreadable text gives nullopt.
 */
#include "platform/engine/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Names match exactly, in lower case only, whereas hex digits may be in either case. Yellow is
// (255, 235, 4), not pure "#FFFF00".
constexpr std::array<std::pair<std::string_view, Color>, 9> kNamed{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
}};

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const auto& [name, colour] : kNamed)
      if (name == text) return colour;
    return std::nullopt;
  }
  text.remove_prefix(1);
  std::array<int, 8> d{};
  // Checked before the loop because d holds only eight digits.
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
    return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    d[i] = HexDigit(text[i]);
    if (d[i] < 0) return std::nullopt;
  }
  auto channel = [&](std::size_t i) {
    // Multiplying by 17 doubles a short digit: '8' gives 136, the same as "88".
    if (text.size() <= 4) return static_cast<float>(d[i] * 17) / 255.0f;
    return static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
  };
  bool hasAlpha = text.size() == 4 || text.size() == 8;
  return Color{channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.0f};
}

}  // namespace engine
