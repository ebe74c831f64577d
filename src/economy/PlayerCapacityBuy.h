#pragma once
// The boss office's player-capacity upgrade: each level gives the player three more carrying
// slots (added to what it has, so a witch hat's slots stay).
#include "economy/OfficeUpgradeButton.h"

class PlayerCapacityBuy : public OfficeUpgradeButton {
 public:
  static constexpr int kSlotsPerLevel = 3;

 protected:
  int* Level() const override;
  bool StaffTable() const override { return false; }
  int Column() const override { return 1; }
  Office Reopens() const override { return Office::Boss; }
  Strings Texts() const override;
  void Apply(int level) override;
};
