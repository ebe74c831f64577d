#pragma once
// Where the window goes on the player's screen: the default portrait window made to fit the
// display it opens on, and the size and position the player left it at, in the text form the
// settings store keeps ("423x752+428+24": width x height + left + top, screen pixels).
// Pure arithmetic on rectangles, so that it is tested without a display.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct WindowSize {
  int width = 540;   // pixels
  int height = 960;  // pixels
};

// A display's usable area (without panels and docks), screen pixels, y down.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowPlacement {
  int x = 0;  // the window's inside, top left, screen pixels
  int y = 0;
  WindowSize size;
};

// Room a window manager's title bar and borders take around the window (pixels).
inline constexpr int kFrameAllowanceX = 16;
inline constexpr int kFrameAllowanceY = 48;

// The wanted size, shrunk with its shape kept until it and its frame fit in the area, centred
// in it. A wanted size that fits is kept as it is.
WindowPlacement FitInto(WindowSize wanted, ScreenArea area);

// True when enough of the window's top edge lies on one of the displays for the player to
// take hold of it and the window is no larger than that display.
bool OnADisplay(const WindowPlacement& placement, const std::vector<ScreenArea>& displays);

std::string PlacementText(const WindowPlacement& placement);
// nullopt for text that is not a placement (or a size below 64 pixels a side).
std::optional<WindowPlacement> ParsePlacement(std::string_view text);

}  // namespace backend
