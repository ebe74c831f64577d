#pragma once
// The interface of one run: the screen, the canvases, their layout, hit testing, lookup and
// clicks by path, the sprite atlases images draw from, and the immediate-mode labels.
//
// Coordinates: screen pixels, origin at the bottom-left corner, y up. An interface object's
// world position is the screen pixel of its pivot (a canvas's root sits at the screen centre
// scaled by the canvas scale), so tweens and code may move interface objects by world
// position, and a world point's screen projection is a valid place for an interface marker.
//
// Layout: a rectangle that changes, appears or gets a new parent lays out itself and the
// rectangles below it at once. A new screen size, or a change of the children of a list
// layout, marks the layout dirty; Refresh (called at every frame start, before drawing, hit
// tests and clicks by path) then lays out every active rectangle below every canvas, top
// down. Drawing and hit testing
// walk the canvases in sorting order, each depth first: later siblings draw on top and are hit
// first.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ImmediateGui.h"
#include "platform/engine/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class SpriteAtlas;
struct Sprite;
class UIButton;
class UIImage;
class UIListLayout;
class UIText;

// Why UI::Click did or did not click.
struct ClickResult {
  enum class Status { Clicked, Missing, NoButton, Hidden, Disabled, NotInteractable };
  Status status = Status::Missing;
  std::string message;  // empty when clicked; otherwise says what stood in the way
  bool Clicked() const { return status == Status::Clicked; }
};

// One thing to draw, in drawing order.
struct UIDrawItem {
  const GameObject* object = nullptr;
  Rect screenRect;                 // pixels
  const UIImage* image = nullptr;  // or
  const UIText* text = nullptr;
};

class UISystem {
 public:
  static constexpr int kDefaultScreenWidth = 540;   // pixels, headless
  static constexpr int kDefaultScreenHeight = 960;  // pixels, headless

  // Screen, in pixels.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Canvases (Canvas registers itself while enabled) and list layouts.
  void Register(Canvas& canvas);
  void Unregister(const Canvas& canvas);
  void Register(UIListLayout& list);
  void Unregister(const UIListLayout& list);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  // Layout.
  void MarkLayoutDirty() { layoutDirty_ = true; }
  bool LayoutDirty() const { return layoutDirty_; }
  void Refresh();
  long long LayoutPasses() const { return layoutPasses_; }

  // The topmost active, enabled button whose rectangle holds the point; nullptr if none.
  UIButton* ButtonAt(Vector2 screen);
  // An object by path: from a root object ("Canvas/Panel_Game/TaskListPanel") or from a
  // canvas ("Panel_Game/TaskListPanel"); inactive objects are found too. nullptr if absent.
  GameObject* Find(std::string_view path);
  // Clicks the button of the object at path if it can be clicked now.
  ClickResult Click(std::string_view path);
  // Every active image and text below the canvases, in drawing order.
  void CollectDrawList(std::vector<UIDrawItem>& out);

  // Sprite atlases (owned by the caller, which removes them before they go).
  void AddAtlas(const SpriteAtlas& atlas);
  void RemoveAtlas(const SpriteAtlas& atlas);
  // The first sprite of that name in the atlases, in the order they were added.
  const Sprite* FindSprite(std::string_view name) const;

  ImmediateGui& Gui() { return gui_; }

 private:
  void SortCanvases();

  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  std::vector<Canvas*> canvases_;
  std::vector<UIListLayout*> lists_;
  std::vector<const SpriteAtlas*> atlases_;
  ImmediateGui gui_;
  bool layoutDirty_ = true;
  long long layoutPasses_ = 0;
};

// The current engine's screen; without an engine, the headless default.
namespace Screen {
int Width();
int Height();
void SetSize(int width, int height);
}  // namespace Screen

// The current engine's interface, for game code and scenarios.
namespace UI {
GameObject* Find(std::string_view path);
ClickResult Click(std::string_view path);
}  // namespace UI

}  // namespace engine
