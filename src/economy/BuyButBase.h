#pragma once
// Base of the office upgrade buttons: a behaviour on the button's interface object. The
// office sub-panels of the main panel refresh every button (Init) when they open. The scene
// binds the money button to "BuyBut" and the ad control to "NewBuyBut".
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

class BuyButBase : public engine::Behaviour {
 public:
  // Scene-set.
  engine::UIButton* m_Button = nullptr;         // buys the next level with money
  engine::UIText* gold_Text = nullptr;          // the next level's price
  engine::GameObject* obj_Advertise = nullptr;  // the ad alternative (its look only)
  std::vector<engine::GameObject*> LvIconList;  // pip i shows while the level is above i

  BuyButBase();

  // Refreshes the widget.
  virtual void Init() {}
  // Buys the next level with money (bound to the button's control).
  virtual void BuyBut() {}
  // Gets the next level for a rewarded ad (bound to the ad control).
  virtual void NewBuyBut() {}

  void Reflect(engine::FieldVisitor& v) override;
};
