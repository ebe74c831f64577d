#pragma once
// Immediate-mode labels for debugging read-outs (the frame-time display): drawers register a
// callback; each time the window draws its interface it runs every drawer, and the labels
// they put down are drawn on top of everything for that frame. Headless runs never draw.
//
// Label rectangles use the immediate-mode convention: screen pixels from the TOP-left corner,
// y down (a label at (0, 0) sits at the top of the screen).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Signal.h"
#include "platform/engine/TextAnchor.h"

namespace engine {

class ImmediateGui {
 public:
  struct Label {
    Rect rect;  // pixels, top-left origin, y down
    std::string text;
    int fontSize = 14;  // pixels
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
  };

  SignalHandle AddDrawer(std::function<void()> drawer) { return drawers_.Add(std::move(drawer)); }
  void RemoveDrawer(SignalHandle handle) { drawers_.Remove(handle); }

  // Runs every drawer; the labels they draw replace the previous frame's.
  void Run();
  // Called by drawers inside Run.
  void DrawLabel(Rect rect, std::string_view text, int fontSize, Color color,
                 TextAnchor alignment = TextAnchor::UpperLeft);

  // The labels of the latest Run, in the order drawn.
  const Label* Labels() const { return labels_.data(); }
  std::size_t LabelCount() const { return count_; }

 private:
  Signal<> drawers_;
  std::vector<Label> labels_;  // reused: strings keep their room between frames
  std::size_t count_ = 0;
};

}  // namespace engine
