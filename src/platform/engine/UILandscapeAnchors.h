#pragma once
// Gives an interface rectangle other anchors while the screen is wider than it is tall: a
// wallet bar at the top centre of a phone's portrait screen moves to the top-left corner of a
// landscape window, where it leaves the middle of the view (and what the camera shows there)
// free. The portrait anchors are the rectangle's own, as the template sets them; each frame
// the one set that fits the screen's shape is applied.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {

class UIRect;

class UILandscapeAnchors final : public Behaviour {
 public:
  // Scene-set fields: the rectangle's layout in landscape (canvas units for the position).
  Vector2 anchorMin{0.0f, 1.0f};
  Vector2 anchorMax{0.0f, 1.0f};
  Vector2 pivot{0.0f, 1.0f};
  Vector2 anchoredPosition;

  // Applies the layout that fits the screen now (the first frame does it too).
  void Apply();

  void Reflect(FieldVisitor& v) override;

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  struct Layout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
  };
  void Put(const Layout& layout);

  UIRect* rect_ = nullptr;
  Layout portrait_;
  int applied_ = -1;  // -1 none yet, 0 portrait, 1 landscape
};

}  // namespace engine
