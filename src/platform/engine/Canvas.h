#pragma once
// The root of an interface tree. The interface is laid out on a reference screen of
// 1080 x 1920 canvas units (portrait) and scaled to the real screen by the ratio of the
// shorter sides: a 540 x 960 screen shows it at 0.5 pixels per unit (the width matches), a
// 1280 x 720 window at 720 / 1080 = 0.667, where the canvas is 1920 x 1080 units and
// corner-anchored widgets keep to their corners.
//
// The canvas places its own object at the screen centre with that scale, so the world
// position of anything below it is a screen pixel. Registered with the UISystem while
// enabled.
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace engine {

class Transform;

class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;   // canvas units
  static constexpr float kReferenceHeight = 1920.0f;  // canvas units

  // Scene-set fields.
  int sortingOrder = 0;  // canvases with a higher order draw on top and are hit first

  // Pixels per canvas unit for a screen of width x height pixels.
  static float ScaleFactorFor(int width, int height);
  float ScaleFactor() const { return ScaleFactorFor(width_, height_); }
  // The canvas in canvas units, and as a rectangle around its centre (its pivot).
  Vector2 Size() const;
  Rect LocalRect() const;
  int AppliedWidth() const { return width_; }
  int AppliedHeight() const { return height_; }

  // Fits the canvas to a screen of width x height pixels (the UISystem does this when the
  // screen changes; the layout follows).
  void ApplyScreen(int width, int height);
  // Lays out every active rectangle below, top down.
  void Layout();
  // The same below any object whose local rectangle is parentRect.
  static void LayoutBelow(Transform& parent, const Rect& parentRect);

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int width_ = 0;   // pixels
  int height_ = 0;  // pixels
};

}  // namespace engine
