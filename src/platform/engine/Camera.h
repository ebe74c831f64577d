#pragma once
// A perspective camera: its view is its object's world position and rotation (left-handed,
// +z is where it looks, +y up). It projects world points to screen pixels and back; the
// renderer draws through the main camera, and the game places interface markers over world
// points with WorldToScreenPoint.
//
// Screen coordinates: pixels, x right and y up from the bottom-left corner of the screen
// (Screen::Width() x Screen::Height(), headless 540 x 960).
#include "platform/engine/Component.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Camera final : public Component {
 public:
  // Scene-set fields.
  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  bool isMain = false;           // this is the main camera (Camera::Main)

  // The first active, enabled camera marked isMain in the current engine's world; nullptr
  // when there is none.
  static Camera* Main();

  // Screen size in pixels (the current screen).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // x, y in screen pixels; z = depth in metres along the camera's forward axis (negative
  // behind the camera, where x and y mean nothing).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The ray from the camera through a screen point (z ignored), starting on the near plane.
  Ray ScreenPointToRay(Vector3 screen) const;
  // The world point at depth screen.z in front of the screen point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera-space direction (x right, y up, z = 1 forward) through a screen point.
  Vector3 ViewDirection(Vector3 screen) const;
};

}  // namespace engine
