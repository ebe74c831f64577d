/*
 * Queues pointer and key events as they are pushed and hands them out when a frame begins.
 * BeginFrame refreshes the UI layout and routes the queue in order: a press goes either to an
 * interactable button, which keeps that pointer until its release, or to the joystick, while
 * short, still presses away from buttons are collected as taps. The scenario methods push
 * synthetic fingers into the same queue, so their effect waits for routing too.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UISystem.h"

namespace engine {

void Input::PushPointer(PointerPhase phase, int pointerId, Vector2 screenPosition) {
  queue_.push_back({Event::Kind::Pointer, phase, pointerId, screenPosition, Key::ArrowUp, false});
}

void Input::PushKey(Key key, bool down) {
  queue_.push_back({Event::Kind::Key, PointerPhase::Down, -1, Vector2{}, key, down});
}

Vector2 Input::KeyVector() const {
  // Two keys for one direction count once and opposite directions cancel: Right, D and Left held
  // together give 1 - 1 = 0.
  auto held = [this](Key a, Key b) { return KeyHeld(a) || KeyHeld(b) ? 1.0f : 0.0f; };
  return {held(Key::ArrowRight, Key::D) - held(Key::ArrowLeft, Key::A),
          held(Key::ArrowUp, Key::W) - held(Key::ArrowDown, Key::S)};
}

void Input::BeginFrame(double now) {
  now_ = now;
  taps_.clear();
  // Hit tests below need this frame's layout.
  ui_->Refresh();
  // The size is read again on each turn, so an event pushed while routing, say by a button's
  // click, is still handled in this pass before the queue is cleared.
  for (std::size_t i = 0; i < queue_.size(); ++i) Route(queue_[i]);
  queue_.clear();
  stick_ = pendingStick_;
  if (joystick_) joystick_->SetPadVector(stick_);
}

void Input::PhysicsStep() {
  if (joystick_) joystick_->PhysicsStep();
}

void Input::Route(const Event& e) {
  if (e.kind == Event::Kind::Pointer) {
    RoutePointer(e);
    return;
  }
  if (e.down)
    keysHeld_ |= Bit(e.key);
  else
    keysHeld_ &= ~Bit(e.key);
  // The held flag is passed separately because opposite keys give a zero vector while keys are
  // still down.
  if (joystick_) joystick_->SetKeys(KeyVector(), keysHeld_ != 0);
}

void Input::RoutePointer(const Event& e) {
  // Must come before the switch: a new press is judged against the buttons and captures as they
  // stand before PointerDown changes them.
  TrackPress(e);
  switch (e.phase) {
    case PointerPhase::Down: PointerDown(e.pointerId, e.position); break;
    case PointerPhase::Move:
      if (!FindCapture(e.pointerId) && joystick_) joystick_->PointerMove(e.pointerId, e.position);
      break;
    case PointerPhase::Up: PointerUp(e.pointerId, e.position); break;
  }
}

void Input::PointerDown(int id, Vector2 p) {
  if (FindCapture(id)) return;  // a second press of a finger that is already down
  UIButton* button = ui_->ButtonAt(p);
  if (button && button->interactable) {
    // Recorded before Press, so that a ForgetButton call arising from it finds the capture to
    // drop.
    captures_.push_back({id, button});
    button->Press();
    return;
  }
  if (joystick_) joystick_->PointerDown(id, p);
}

void Input::PointerUp(int id, Vector2 p) {
  Capture* capture = FindCapture(id);
  if (!capture) {
    if (joystick_) joystick_->PointerUp(id, p);
    return;
  }
  // The button is copied out because the erase invalidates capture. The capture goes before
  // Release and Click run, so their handlers already see this pointer as free.
  UIButton* button = capture->button;
  captures_.erase(captures_.begin() + (capture - captures_.data()));
  button->Release();
  UIRect* rect = button->gameObject().GetComponent<UIRect>();
  if (rect && rect->ScreenRect().Contains(p)) button->Click();
}

// Presses that a button took are never taps; the rest are, while they stay short and still.
void Input::TrackPress(const Event& e) {
  auto press = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.pointerId == e.pointerId; });
  if (e.phase == PointerPhase::Down) {
    // A repeated Down keeps the first start and time. A button that is not interactable still
    // rules out a tap, although PointerDown passes that press to the joystick.
    if (press == presses_.end() && !FindCapture(e.pointerId) && !ui_->ButtonAt(e.position))
      presses_.push_back({e.pointerId, e.position, now_});
    return;
  }
  if (press == presses_.end()) return;
  // With a stick radius of 100 pixels the finger may stray 10. One Move beyond that drops the
  // press for good, even if the finger comes back.
  const bool still = (e.position - press->start).Magnitude() <= kTapTravel * StickRadiusPixels();
  if (e.phase == PointerPhase::Move && still) return;
  // Times are those of the routing frames: down at 2.0 and up at 2.4 is a tap, up at 2.6 is not.
  if (e.phase == PointerPhase::Up && still && now_ - press->at <= kTapSeconds)
    taps_.push_back(e.position);
  presses_.erase(press);
}

Input::Capture* Input::FindCapture(int id) {
  for (Capture& c : captures_)
    if (c.pointerId == id) return &c;
  return nullptr;
}

void Input::ForgetButton(const UIButton& button) {
  // Later moves and the release of that pointer find no capture and go to the joystick instead.
  std::erase_if(captures_, [&](const Capture& c) { return c.button == &button; });
}

void Input::SetJoystick(FloatingJoystick* joystick) { joystick_ = joystick; }

void Input::ForgetJoystick(const FloatingJoystick& joystick) {
  // Only the current joystick is cleared, so an older one going away does not unhook its
  // successor.
  if (joystick_ == &joystick) joystick_ = nullptr;
}

// ---- scenario stick ------------------------------------------------------------------------

void Input::Tap(Vector2 screenPosition) {
  // Routed in the same pass, both events share one time and position, so this counts as a tap on a
  // free spot and as a click on an interactable button.
  PushPointer(PointerPhase::Down, kScenarioTapPointer, screenPosition);
  PushPointer(PointerPhase::Up, kScenarioTapPointer, screenPosition);
}

float Input::StickRadiusPixels() const {
  if (joystick_) return joystick_->RadiusPixels();
  return FloatingJoystick::kDefaultRadius *
         Canvas::ScaleFactorFor(ui_->ScreenWidth(), ui_->ScreenHeight());
}

// The lower middle of the screen, where a thumb rests; if a button covers it, the next free
// candidate, as a player would move the thumb aside.
Vector2 Input::FreeStickPoint() {
  static constexpr Vector2 kCandidates[] = {{0.5f, 0.25f}, {0.25f, 0.25f}, {0.75f, 0.25f},
                                            {0.5f, 0.4f},  {0.5f, 0.1f},   {0.5f, 0.6f}};
  float w = static_cast<float>(ui_->ScreenWidth());
  float h = static_cast<float>(ui_->ScreenHeight());
  ui_->Refresh();
  for (Vector2 c : kCandidates) {
    Vector2 p{c.x * w, c.y * h};
    if (!ui_->ButtonAt(p)) return p;
  }
  // With every candidate covered the first is used anyway, and a button there may take the press.
  return {kCandidates[0].x * w, kCandidates[0].y * h};
}

Vector2 Input::StickPoint(float angleDegrees) const {
  float a = angleDegrees * Mathf::Deg2Rad;
  float r = StickRadiusPixels();
  // Sine drives x and cosine y because angles run clockwise from screen-up: 90 degrees lands r to
  // the right of the centre.
  return {scenarioCentre_.x + std::sin(a) * r, scenarioCentre_.y + std::cos(a) * r};
}

void Input::HoldStick(float angleDegrees) {
  if (scenarioHeld_) {
    SteerStick(angleDegrees);
    return;
  }
  // Set before anything else, since HoldStick and SteerStick hand over to each other according to
  // this flag. The centre must likewise be known before StickPoint is called.
  scenarioHeld_ = true;
  scenarioCentre_ = FreeStickPoint();
  PushPointer(PointerPhase::Down, kScenarioPointer, scenarioCentre_);
  scenarioLast_ = StickPoint(angleDegrees);
  PushPointer(PointerPhase::Move, kScenarioPointer, scenarioLast_);
}

void Input::SteerStick(float angleDegrees) {
  if (!scenarioHeld_) {
    HoldStick(angleDegrees);
    return;
  }
  scenarioLast_ = StickPoint(angleDegrees);
  PushPointer(PointerPhase::Move, kScenarioPointer, scenarioLast_);
}

void Input::ReleaseStick() {
  if (!scenarioHeld_) return;
  scenarioHeld_ = false;
  // Lifts at the last dragged point, so the release adds no movement.
  PushPointer(PointerPhase::Up, kScenarioPointer, scenarioLast_);
}

}  // namespace engine
