#pragma once
// The balance car: a faster player for a while.
#include "props/BoostPickup.h"

class BalanceCar : public BoostPickup {
 protected:
  engine::GameObject* Offer(Panel_Game& panel) const override;
  const char* TemplateName() const override { return "BalanceCar"; }
};
