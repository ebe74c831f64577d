/*
 * Fits an interface tree to the screen and lays it out from the root down. ApplyScreen stores the
 * pixel size, from which the scale factor and the canvas rectangle are derived, then marks the
 * layout dirty so that positions are worked out later.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIParts.h"

namespace engine {

float Canvas::ScaleFactorFor(int width, int height) {
  int shorter = std::min(width, height);
  // Returning 1 for an empty screen keeps the divisions in Size finite.
  if (shorter <= 0) return 1.0f;
  return static_cast<float>(shorter) / std::min(kReferenceWidth, kReferenceHeight);
}

Vector2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(width_) / s, static_cast<float>(height_) / s};
}

Rect Canvas::LocalRect() const {
  Vector2 size = Size();
  // A 540 x 960 screen has scale 0.5 and size 1080 x 1920, so the rectangle starts at (-540,
  // -960).
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::ApplyScreen(int width, int height) {
  width_ = width;
  height_ = height;
  // Depends on width_ and height_, so they are stored first.
  float s = ScaleFactor();
  Transform& t = transform();
  t.SetRotation(Quaternion::Identity());
  t.SetPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f});
  t.SetLocalScale({s, s, 1.0f});
  if (Engine::HasCurrent()) Engine::Current().GetUI().MarkLayoutDirty();
}

void Canvas::Layout() { LayoutBelow(transform(), LocalRect()); }

// Top down, handing each child its parent's local rectangle.
void Canvas::LayoutBelow(Transform& parent, const Rect& parentRect) {
  for (Transform* child : parent.Children()) {
    GameObject& go = child->gameObject();
    if (!go.ActiveSelf()) continue;  // laid out when it is shown
    UIParts parts = UIParts::Of(go);
    // The order counts: a rectangle is placed before its list arranges the children, and both come
    // before the descent into them.
    if (parts.rect) parts.rect->ApplyLayout(parentRect);
    if (parts.list && parts.list->Enabled()) parts.list->Arrange();
    // A child without a rectangle of its own does not pass on its parent's; its children get a
    // default Rect.
    LayoutBelow(*child, parts.rect ? parts.rect->LocalRectIn(parentRect) : Rect{});
  }
}

void Canvas::Awake() { ApplyScreen(Screen::Width(), Screen::Height()); }

void Canvas::OnEnable() {
  UISystem& ui = Engine::Current().GetUI();
  ui.Register(*this);
  ui.MarkLayoutDirty();
}

void Canvas::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().GetUI().Unregister(*this);
}

void Canvas::Reflect(FieldVisitor& v) { v("sortingOrder", sortingOrder); }

}  // namespace engine
