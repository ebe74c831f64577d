#pragma once
// The on-screen stick that steers the player. A press anywhere that is not on a button
// centres the stick there; dragging deflects it; releasing lets go. Arrow/WASD keys and a
// gamepad stick drive the same events. Input feeds it and calls PhysicsStep at every 0.02 s
// step.
//
// Events, in this order and rhythm:
//   MoveStart          when the first source (finger, key, gamepad stick) takes hold;
//   Moving(direction)  then Rotate(angle), at EVERY physics step while the stick is off
//                      centre (deflection beyond deadZone); direction is a unit vector
//                      (x right, y up), angle is degrees clockwise from screen-up: 0 up,
//                      90 right, -90 left, +-180 down;
//   MoveEnd            when the last source lets go.
// A finger wins over keys, keys over the gamepad stick. Only one finger steers at a time.
//
// Looks: the child "Background" (optional) is shown at the press point while a finger
// holds the stick and hidden otherwise; its child "Handle" (or a child "Handle" of the
// joystick) follows the finger within handleRange background radii.
#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Vector3.h"

namespace engine {

class GameObject;

class FloatingJoystick final : public Component {
 public:
  // Radius of the stick's travel when there is no background to measure, in canvas units.
  static constexpr float kDefaultRadius = 100.0f;

  // Scene-set fields.
  float handleRange = 1.0f;          // handle travel, in background radii
  float deadZone = 0.1f;             // deflection (0..1) that still counts as centred
  GameObject* background = nullptr;  // default: the child "Background"
  GameObject* handle = nullptr;      // default: "Background/Handle", else the child "Handle"

  Signal<> MoveStart;
  Signal<Vector2> Moving;
  Signal<float> Rotate;
  Signal<> MoveEnd;

  // Degrees clockwise from screen-up for a direction (x right, y up).
  static float AngleOf(Vector2 direction);

  // Input's feeds.
  void PointerDown(int pointerId, Vector2 screen);
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);
  // The held keys' direction, and whether any steering key is held at all (opposed keys hold
  // the stick without deflecting it).
  void SetKeys(Vector2 direction, bool anyHeld);
  void SetPadVector(Vector2 stick);
  void PhysicsStep();

  // State.
  bool Held() const { return active_; }
  bool HeldByFinger() const { return pointerId_ >= 0; }
  // The deflection of the steering source, magnitude 0..1 (zero when centred or free).
  Vector2 Deflection() const;
  // Screen pixels from the centre to full deflection.
  float RadiusPixels() const;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 DeflectionAt(float radiusPixels) const;
  void UpdateHold();
  void ShowStick(bool shown);
  void PlaceHandle();

  int pointerId_ = -1;
  Vector2 centre_;  // screen pixels
  Vector2 finger_;  // screen pixels
  Vector2 keys_;
  bool keysHeld_ = false;
  Vector2 pad_;
  bool active_ = false;
};

}  // namespace engine
