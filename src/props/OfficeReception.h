#pragma once
// The reception volume of an office: while the player stands in it, the office's upgrade panel
// is open; it closes as the player leaves. Other figures are ignored. StaffOffice and
// BossOffice say which panel.
#include "platform/engine/Behaviour.h"

class Panel_Game;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class OfficeReception : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Opens the office's panel / the panel's object.
  virtual void Open() = 0;
  virtual engine::GameObject* Panel() const = 0;
  // The scene's main panel, or null.
  static Panel_Game* MainPanel();
};
