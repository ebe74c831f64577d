#pragma once
// Player input of one run: pointer presses, drags and releases (mouse, touch or a scenario),
// direction keys and a gamepad stick. The window backend and scenarios push events at any
// time; the engine routes them at the start of the next frame and lets the floating joystick
// report at every physics step.
//
// Routing (BeginFrame), in the order the events arrived:
//   - a press on the topmost active, interactable button (UIButton) belongs to that button
//     until the pointer is released; the release clicks it if it is still inside the button
//     and the button can still be clicked;
//   - any other press goes to the floating joystick, which centres there;
//   - key and stick changes go to the joystick (a key press starts movement, releasing every
//     key ends it).
// A press that is not on a button and lets go soon, near where it went down, is also a tap:
// the frame's taps (Taps) are where the game looks for touches of the world (a pad tapped).
// The joystick sees the same press; a tap never deflects it past its dead zone.
// Pointer positions are screen pixels with the origin at the bottom-left corner, y up (the
// window backend flips the window's rows).
#include <cstdint>
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {

class UISystem;
class UIButton;
class FloatingJoystick;

enum class PointerPhase { Down, Move, Up };

// The keys that steer: arrows and WASD.
enum class Key { ArrowUp, ArrowDown, ArrowLeft, ArrowRight, W, A, S, D };

class Input {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kScenarioPointer = 1000;     // the scenario's synthetic finger
  static constexpr int kScenarioTapPointer = 1001;  // the scenario's tapping finger
  static constexpr float kGamepadDeadZone = 0.2f;   // stick deflection (0..1) ignored
  // A tap lets go within this many seconds of its press ...
  static constexpr double kTapSeconds = 0.5;
  // ... and never strays further than this share of the stick's travel from where it went down.
  static constexpr float kTapTravel = 0.1f;

  explicit Input(UISystem& ui) : ui_(&ui) {}

  // Feeding: the window backend and scenarios.
  void PushPointer(PointerPhase phase, int pointerId, Vector2 screenPosition);
  void PushKey(Key key, bool down);
  // The gamepad's left stick, each axis -1..1, y up; applied at the next frame start.
  void SetGamepadStick(Vector2 stick) { pendingStick_ = stick; }

  // State after the latest routing.
  bool KeyHeld(Key key) const { return (keysHeld_ & Bit(key)) != 0; }
  // (right - left, up - down) of the held keys; each component -1, 0 or 1.
  Vector2 KeyVector() const;
  Vector2 GamepadStick() const { return stick_; }
  std::size_t PendingEvents() const { return queue_.size(); }
  // The taps routed at this frame's start, in screen pixels, in the order they let go.
  const std::vector<Vector2>& Taps() const { return taps_; }

  // Scenario steering through the same path as a finger: a press on a free spot of the
  // screen (not on a button), then a drag to full deflection at angleDegrees (clockwise from
  // screen-up: 0 up, 90 right, -90 left, 180 down). SteerStick changes the angle while held
  // (it holds first if needed); ReleaseStick lifts the finger.
  void HoldStick(float angleDegrees);
  void SteerStick(float angleDegrees);
  void ReleaseStick();
  bool StickHeld() const { return scenarioHeld_; }
  // A quick press and release of a second scenario finger at that screen point.
  void Tap(Vector2 screenPosition);

  // Frame hooks (Engine::RunFrame); now is the unscaled time since launch, the taps' clock.
  void BeginFrame(double now = 0.0);
  void PhysicsStep();

  // The floating joystick that takes presses (the last one enabled); components call these.
  void SetJoystick(FloatingJoystick* joystick);
  void ForgetJoystick(const FloatingJoystick& joystick);
  FloatingJoystick* Joystick() const { return joystick_; }
  // A pressed button went away (disabled, hidden or destroyed): its press is dropped.
  void ForgetButton(const UIButton& button);

 private:
  struct Event {
    enum class Kind : std::uint8_t { Pointer, Key } kind;
    PointerPhase phase;
    int pointerId;
    Vector2 position;
    Key key;
    bool down;
  };
  struct Capture {
    int pointerId;
    UIButton* button;
  };
  // A press that went to the joystick, while it may still become a tap.
  struct Press {
    int pointerId;
    Vector2 start;
    double at;
  };

  static unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }
  void Route(const Event& e);
  void RoutePointer(const Event& e);
  void PointerDown(int id, Vector2 p);
  void PointerUp(int id, Vector2 p);
  Capture* FindCapture(int id);
  void TrackPress(const Event& e);
  Vector2 FreeStickPoint();
  float StickRadiusPixels() const;
  Vector2 StickPoint(float angleDegrees) const;

  UISystem* ui_;
  FloatingJoystick* joystick_ = nullptr;
  std::vector<Event> queue_;
  std::vector<Capture> captures_;
  std::vector<Press> presses_;
  std::vector<Vector2> taps_;
  double now_ = 0.0;
  unsigned keysHeld_ = 0;
  Vector2 stick_;
  Vector2 pendingStick_;
  bool scenarioHeld_ = false;
  Vector2 scenarioCentre_;
  Vector2 scenarioLast_;
};

}  // namespace engine
