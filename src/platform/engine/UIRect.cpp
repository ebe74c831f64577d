#include "platform/engine/UIRect.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIListLayout.h"

namespace engine {

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

Rect UIRect::ParentRect() const {
  Transform* parent = transform().Parent();
  if (!parent) return {};
  GameObject& p = parent->gameObject();
  if (Canvas* canvas = p.GetComponent<Canvas>()) return canvas->LocalRect();
  if (UIRect* rect = p.GetComponent<UIRect>()) return rect->LocalRect();
  return {};  // a plain object: a point at its own position
}

Vector2 UIRect::Size() const {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->Size();
  return LocalRectIn(ParentRect()).Size();
}

Rect UIRect::LocalRect() const {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->LocalRect();
  return LocalRectIn(ParentRect());
}

Rect UIRect::LocalRectIn(const Rect& p) const {
  Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect UIRect::ScreenRect() const {
  const Transform::WorldPose pose = transform().Pose();
  const Vector3 at = pose.position;
  const Vector3 scale = pose.scale;
  Vector2 size = Size();
  float w = size.x * scale.x;
  float h = size.y * scale.y;
  return {at.x - pivot_.x * w, at.y - pivot_.y * h, w, h};
}

Canvas* UIRect::GetCanvas() const {
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Vector2 UIRect::AnchorReference(const Rect& p) const {
  Vector2 low{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
  Vector2 high{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
  return {low.x + (high.x - low.x) * pivot_.x, low.y + (high.y - low.y) * pivot_.y};
}

Vector2 UIRect::AnchoredPosition() const {
  if (!laidOut_) return anchoredPosition_;
  Vector2 local = XY(transform().LocalPosition());
  if (local == writtenLocal_) return anchoredPosition_;
  return local - writtenReference_;  // moved since the layout wrote it
}

void UIRect::ApplyLayout() {
  if (gameObject().GetComponent<Canvas>()) return;  // the canvas places its own object
  ApplyLayout(ParentRect());
}

void UIRect::ApplyLayout(const Rect& parentRect) {
  anchoredPosition_ = AnchoredPosition();
  Vector2 reference = AnchorReference(parentRect);
  Vector3 local = transform().LocalPosition();
  local.x = reference.x + anchoredPosition_.x;
  local.y = reference.y + anchoredPosition_.y;
  transform().SetLocalPosition(local);
  writtenLocal_ = XY(local);
  writtenReference_ = reference;
  laidOut_ = true;
}

// A change applies to this rectangle and the rectangles below it at once; a list it stands
// in re-arranges at the next layout.
void UIRect::Changed() {
  if (!HasAwoken()) return;  // fields being read: the first layout comes when it wakes
  ApplyLayout();
  if (transform().ChildCount() > 0) Canvas::LayoutBelow(transform(), LocalRect());
  Transform* parent = transform().Parent();
  if (parent && parent->gameObject().GetComponent<UIListLayout>() && Engine::HasCurrent())
    Engine::Current().GetUI().MarkLayoutDirty();
}

void UIRect::SetAnchorMin(Vector2 a) {
  anchoredPosition_ = AnchoredPosition();
  anchorMin_ = a;
  Changed();
}

void UIRect::SetAnchorMax(Vector2 a) {
  anchoredPosition_ = AnchoredPosition();
  anchorMax_ = a;
  Changed();
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
  anchoredPosition_ = AnchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void UIRect::SetPivot(Vector2 p) {
  anchoredPosition_ = AnchoredPosition();
  pivot_ = p;
  Changed();
}

void UIRect::SetSizeDelta(Vector2 s) {
  anchoredPosition_ = AnchoredPosition();
  sizeDelta_ = s;
  Changed();
}

void UIRect::SetAnchoredPosition(Vector2 p) {
  anchoredPosition_ = p;
  laidOut_ = false;  // the new value wins over any move of the transform
  Changed();
}

void UIRect::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  laidOut_ = false;
  ApplyLayout();
}

// Objects wake and show parents first, so a subtree that appears lays itself out.
void UIRect::OnEnable() { ApplyLayout(); }

void UIRect::OnTransformParentChanged() {
  Vector2 local = XY(transform().LocalPosition());
  if (laidOut_ && local != writtenLocal_) {
    // Re-parented keeping its world position: it stays where it is on the screen.
    anchoredPosition_ = local - AnchorReference(ParentRect());
    laidOut_ = false;
  }
  Changed();
}

void UIRect::Reflect(FieldVisitor& v) {
  Vector2 anchored = AnchoredPosition();
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v("anchoredPosition", anchored);
  v("sizeDelta", sizeDelta_);
  if (!v.Reading()) return;
  anchoredPosition_ = anchored;
  laidOut_ = false;
  Changed();
}

}  // namespace engine
