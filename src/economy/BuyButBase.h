#pragma once
// Base of the office upgrade buttons: a behaviour on the button's interface object. The
// office sub-panels of the main panel refresh every button (Init) when they open.
#include "platform/engine/Behaviour.h"

class BuyButBase : public engine::Behaviour {
 public:
  // Refreshes the widget.
  virtual void Init() {}
  // Buys the next level with money (bound to the button's control).
  virtual void BuyBut() {}
  // Gets the next level for a rewarded ad (bound to the ad control).
  virtual void NewBuyBut() {}
};
