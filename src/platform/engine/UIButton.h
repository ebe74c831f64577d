#pragma once
// A control that the player taps. A tap is a press and a release inside the button's
// rectangle (Input routes them); UI::Click and game code may click it directly.
//
// A click raises, in order, the operations bound in the scene (onClick: a target object and
// the name of an operation one of its behaviours defines), then the listeners added by code,
// in the order they were added. Only a button that is active in the hierarchy, enabled and
// interactable clicks; a disabled button (its component switched off) is not even hit, a
// non-interactable one is hit but passes the press on to the joystick.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"

namespace engine {

class GameObject;

class UIButton final : public Component {
 public:
  struct SceneClick {
    GameObject* target = nullptr;  // scene path
    std::string operation;         // a named operation of one of the target's behaviours
    void Reflect(FieldVisitor& v);
  };

  // Scene-set fields.
  bool interactable = true;
  std::vector<SceneClick> onClick;

  // Listeners added by code.
  SignalHandle AddListener(std::function<void()> listener) {
    return clicked_.Add(std::move(listener));
  }
  void RemoveListener(SignalHandle handle) { clicked_.Remove(handle); }
  // Removes every listener added by code (scene-bound operations stay). Safe inside a click.
  void RemoveAllListeners() { clicked_.Clear(); }
  std::size_t ListenerCount() const { return clicked_.Count(); }

  bool CanClick() const { return interactable && IsActiveAndEnabled(); }
  // Raises the click if the button can be clicked now; true when it did.
  bool Click();
  // Held down by a pointer (for the pressed look).
  bool Pressed() const { return pressed_; }

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnDisable() override;

 private:
  friend class Input;
  void Press() { pressed_ = true; }
  void Release() { pressed_ = false; }
  void RunSceneClick(const SceneClick& click);

  Signal<> clicked_;
  bool pressed_ = false;
};

}  // namespace engine
