#pragma once
// The boss office's income upgrade: only the level changes; each ceremony's money is scaled by
// the level's row where it is paid out.
#include "economy/OfficeUpgradeButton.h"

class PlayerPriceBuy : public OfficeUpgradeButton {
 protected:
  int* Level() const override;
  bool StaffTable() const override { return false; }
  int Column() const override { return 2; }
  Office Reopens() const override { return Office::Boss; }
  Strings Texts() const override;
  void Apply(int level) override;
};
