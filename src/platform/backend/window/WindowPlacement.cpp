/*
 * Turns a wanted size into a centred placement on a display, tests whether a placement can still
 * be reached on the connected ones, and converts placements to and from one line of text. The
 * parser eats a view from the front piece by piece and accepts the text only when nothing is left
 * over. No state is kept between calls.
 */
#include "platform/backend/window/WindowPlacement.h"

#include <algorithm>
#include <charconv>

namespace backend {
namespace {

// At least this much of the window's top edge on a display (pixels).
constexpr int kGrabbableEdge = 100;
constexpr int kSmallestSide = 64;

// Reads a decimal integer (with an optional sign when signed) at the front of text.
bool TakeInt(std::string_view& text, int& value, bool allowSign) {
  if (text.empty() || (!allowSign && (text[0] == '-' || text[0] == '+'))) return false;
  // from_chars reads a minus sign but not a plus, so the plus is dropped first; a number too large
  // for int fails the read.
  if (text[0] == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text[0] != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

WindowPlacement FitInto(WindowSize wanted, ScreenArea area) {
  // The tighter side sets one factor for both: 540x960 in a 1366x768 area at the origin gives
  // min(2.5, 0.75), hence 405x720 at +480+24.
  const double room = std::min(static_cast<double>(area.width - kFrameAllowanceX) / wanted.width,
                               static_cast<double>(area.height - kFrameAllowanceY) / wanted.height);
  WindowPlacement p;
  if (room < 1.0) {
    p.size.width = std::max(kSmallestSide, static_cast<int>(wanted.width * room));
    p.size.height = std::max(kSmallestSide, static_cast<int>(wanted.height * room));
  } else {
    p.size = wanted;
  }
  p.x = area.x + (area.width - p.size.width) / 2;
  p.y = area.y + std::max(kFrameAllowanceY / 2, (area.height - p.size.height) / 2);
  return p;
}

bool OnADisplay(const WindowPlacement& placement, const std::vector<ScreenArea>& displays) {
  for (const ScreenArea& d : displays) {
    // The overlap is measured on each display alone: a 540 wide window at x = -440 still shows 100
    // pixels on a display starting at 0, at -441 too few.
    const int left = std::max(placement.x, d.x);
    const int right = std::min(placement.x + placement.size.width, d.x + d.width);
    const bool edgeOn = right - left >= kGrabbableEdge && placement.y >= d.y &&
                        placement.y < d.y + d.height - kGrabbableEdge;
    if (edgeOn && placement.size.width <= d.width && placement.size.height <= d.height) return true;
  }
  return false;
}

std::string PlacementText(const WindowPlacement& p) {
  // A negative number brings its own sign, so each coordinate starts with one and needs no other
  // separator.
  auto coordinate = [](int v) { return (v < 0 ? "" : "+") + std::to_string(v); };
  return std::to_string(p.size.width) + "x" + std::to_string(p.size.height) + coordinate(p.x) +
         coordinate(p.y);
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  WindowPlacement p;
  if (!TakeInt(text, p.size.width, false) || !TakeChar(text, 'x') ||
      !TakeInt(text, p.size.height, false))
    return std::nullopt;
  if (text.empty() || (text[0] != '+' && text[0] != '-') || !TakeInt(text, p.x, true))
    return std::nullopt;
  if (text.empty() || (text[0] != '+' && text[0] != '-') || !TakeInt(text, p.y, true))
    return std::nullopt;
  if (!text.empty() || p.size.width < kSmallestSide || p.size.height < kSmallestSide)
    return std::nullopt;
  return p;
}

}  // namespace backend
