#pragma once
// The staff office's speed upgrade: every hired worker (and its agent) walks at the level's speed.
#include "economy/OfficeUpgradeButton.h"

class StaffSpeedBuy : public OfficeUpgradeButton {
 protected:
  int* Level() const override;
  bool StaffTable() const override { return true; }
  int Column() const override { return 0; }
  Office Reopens() const override { return Office::Staff; }
  Strings Texts() const override;
  void Apply(int level) override;
};
