#pragma once
// The rectangle of an interface object, in canvas units, relative to its parent's rectangle.
//
// anchorMin and anchorMax (fractions of the parent's rectangle, 0..1) mark where the object
// is attached; equal anchors attach it to one point, different ones stretch it with the
// parent. sizeDelta is the size beyond the anchors' span (the size itself for equal anchors).
// pivot (fractions of the object's own size) is the point that anchoredPosition places,
// relative to the anchors' point interpolated by the pivot. The object's local position is
// that pivot point in the parent's units, measured from the parent's pivot; so its world
// position is a screen pixel (see UISystem).
//
// Position has two owners: the layout (anchors, anchoredPosition) and whoever moves the
// transform (tweens, markers over world points). The rectangle remembers the local position
// it last wrote: if the transform has moved since, the move wins and becomes the new
// anchoredPosition; otherwise the layout writes its position again (the parent may have
// changed size). Before its first layout (fields just read from a scene or template) the
// anchoredPosition is the truth. A new parent keeps the anchoredPosition when the transform
// kept its local values, and keeps the screen position when it kept its world values.
// Rotation is not part of the rectangle.
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace engine {

class Canvas;
class UIListLayout;

class UIRect final : public Component {
 public:
  // Defaults: centred on the parent, 100 x 100 canvas units.
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);
  void SetAnchoredPosition(Vector2 p);

  // Size in canvas units, and the rectangle around the pivot in the object's own units.
  Vector2 Size() const;
  Rect LocalRect() const;
  // The same, inside a parent whose local rectangle is known (layout and drawing passes walk
  // down the tree with it instead of climbing up for every object).
  Rect LocalRectIn(const Rect& parentRect) const;
  // The rectangle on the screen, in pixels (from the world position and scale).
  Rect ScreenRect() const;
  // The nearest canvas above, or nullptr.
  Canvas* GetCanvas() const;

  // Writes the local position from the layout (see the note above); Canvas calls it with the
  // parent's local rectangle.
  void ApplyLayout();
  void ApplyLayout(const Rect& parentRect);

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnTransformParentChanged() override;

 private:
  friend class UIListLayout;
  // Placement by a list layout: applies at once without asking for another layout pass.
  void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition);
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_;
  Vector2 writtenLocal_;      // local x, y the layout last wrote
  Vector2 writtenReference_;  // anchor reference point it used
  bool laidOut_ = false;
};

}  // namespace engine
