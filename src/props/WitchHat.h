#pragma once
// The witch hat: two more carrying slots for good.
#include "props/BoostPickup.h"

class WitchHat : public BoostPickup {
 protected:
  engine::GameObject* Offer(Panel_Game& panel) const override;
  const char* TemplateName() const override { return "WitchHat"; }
};
