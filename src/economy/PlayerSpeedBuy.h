#pragma once
// The boss office's player-speed upgrade: each level sets the player's walking speed to its row's.
#include "economy/OfficeUpgradeButton.h"

class PlayerSpeedBuy : public OfficeUpgradeButton {
 protected:
  int* Level() const override;
  bool StaffTable() const override { return false; }
  int Column() const override { return 0; }
  Office Reopens() const override { return Office::Boss; }
  Strings Texts() const override;
  void Apply(int level) override;
};
