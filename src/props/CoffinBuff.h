#pragma once
// The coffin boost: for a while burials pay one and a half times.
#include "props/BoostPickup.h"

class CoffinBuff : public BoostPickup {
 protected:
  engine::GameObject* Offer(Panel_Game& panel) const override;
  const char* TemplateName() const override { return "CoffinBuff"; }
};
