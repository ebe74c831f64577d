#pragma once
// RGBA colour with components in [0, 1].
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float rr, float gg, float bb, float aa = 1.0f) : r(rr), g(gg), b(bb), a(aa) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // HTML colour text: "#RGB", "#RRGGBB", "#RRGGBBAA" or a few names ("red", "white", ...).
  static std::optional<Color> ParseHtml(std::string_view text);

  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
