/*
 * Turns finger, key and gamepad input into one deflection and raises the steering events from it.
 * The feeds store raw state, and where a source may take hold or let go they call UpdateHold,
 * which raises an event only when the result differs from active_. PhysicsStep later reads the
 * same state through Deflection, so Moving and Rotate follow the physics rate, not the rate of
 * pointer input. Pointer feeds also move the background and handle, if there are any.
 */
#include "platform/engine/FloatingJoystick.h"

#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIRect.h"

namespace engine {

float FloatingJoystick::AngleOf(Vector2 direction) {
  // The arguments are x then y, the reverse of the usual order, which puts zero at up: (1, 0)
  // gives 90.
  return std::atan2(direction.x, direction.y) * Mathf::Rad2Deg;
}

void FloatingJoystick::Awake() {
  if (!background) background = gameObject().FindChild("Background");
  if (!handle && background) handle = background->FindChild("Handle");
  if (!handle) handle = gameObject().FindChild("Handle");
  ShowStick(false);
}

void FloatingJoystick::OnEnable() { Engine::Current().GetInput().SetJoystick(this); }

// A joystick that goes away mid-drag forgets the drag without raising MoveEnd: its listeners
// unsubscribe as it goes.
void FloatingJoystick::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().GetInput().ForgetJoystick(*this);
  pointerId_ = -1;
  keys_ = pad_ = Vector2{};
  keysHeld_ = false;
  active_ = false;
  ShowStick(false);
}

void FloatingJoystick::PointerDown(int pointerId, Vector2 screen) {
  if (pointerId_ >= 0) return;  // another finger steers
  pointerId_ = pointerId;
  centre_ = finger_ = screen;
  ShowStick(true);
  PlaceHandle();
  UpdateHold();
}

void FloatingJoystick::PointerMove(int pointerId, Vector2 screen) {
  if (pointerId != pointerId_) return;
  finger_ = screen;
  PlaceHandle();
}

void FloatingJoystick::PointerUp(int pointerId, Vector2 /*screen*/) {
  if (pointerId != pointerId_) return;
  pointerId_ = -1;
  ShowStick(false);
  UpdateHold();
}

void FloatingJoystick::SetKeys(Vector2 direction, bool anyHeld) {
  keys_ = direction;
  keysHeld_ = anyHeld;
  UpdateHold();
}

void FloatingJoystick::SetPadVector(Vector2 stick) {
  if (stick == pad_) return;
  pad_ = stick;
  UpdateHold();
}

void FloatingJoystick::UpdateHold() {
  // Passing from one source to another raises nothing: lifting the finger while a key is held
  // keeps this true, so neither MoveEnd nor a second MoveStart fires.
  bool held = pointerId_ >= 0 || keysHeld_ || pad_.Magnitude() > deadZone;
  if (held == active_) return;
  active_ = held;
  if (held)
    MoveStart.Raise();
  else
    MoveEnd.Raise();
}

Vector2 FloatingJoystick::Deflection() const {
  return DeflectionAt(pointerId_ >= 0 ? RadiusPixels() : 0.0f);
}

// The radius is measured on the interface, which costs a walk up its tree: callers that need
// it too measure it once and pass it.
Vector2 FloatingJoystick::DeflectionAt(float radiusPixels) const {
  Vector2 d;
  if (pointerId_ >= 0) {
    const float r = radiusPixels;
    // With a radius of 80 pixels, a finger 40 to the right gives (0.5, 0); one 160 away gives
    // length 2, cut to 1 on return.
    d = r > 0.0f ? (finger_ - centre_) * (1.0f / r) : Vector2{};
  } else if (keysHeld_) {
    d = keys_;
  } else {
    d = pad_;
  }
  return d.Magnitude() > 1.0f ? d.Normalized() : d;
}

void FloatingJoystick::PhysicsStep() {
  if (!active_) return;
  Vector2 d = Deflection();
  // A stick can be held yet centred, as with opposed keys. Beyond the dead zone only the direction
  // is sent: (0.3, 0.4) goes out as (0.6, 0.8), about 37 degrees.
  if (d.Magnitude() <= deadZone) return;
  Vector2 direction = d.Normalized();
  Moving.Raise(direction);
  Rotate.Raise(AngleOf(direction));
}

float FloatingJoystick::RadiusPixels() const {
  if (background)
    if (UIRect* rect = background->GetComponent<UIRect>()) {
      float r = rect->ScreenRect().width * 0.5f;
      if (r > 0.0f) return r;
    }
  return kDefaultRadius * Canvas::ScaleFactorFor(Screen::Width(), Screen::Height());
}

void FloatingJoystick::ShowStick(bool shown) {
  if (!background) return;
  background->SetActive(shown);
  if (shown) background->transform().SetPosition({centre_.x, centre_.y, 0.0f});
}

void FloatingJoystick::PlaceHandle() {
  if (!handle) return;
  const float radius = RadiusPixels();
  Vector2 at = centre_ + DeflectionAt(radius) * (radius * handleRange);
  handle->transform().SetPosition({at.x, at.y, 0.0f});
}

void FloatingJoystick::Reflect(FieldVisitor& v) {
  v("handleRange", handleRange);
  v("deadZone", deadZone);
  v("background", background);
  v("handle", handle);
}

}  // namespace engine
