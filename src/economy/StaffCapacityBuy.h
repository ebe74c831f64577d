#pragma once
// The staff office's capacity upgrade: every hired worker gets one more carrying slot.
#include "economy/OfficeUpgradeButton.h"

class StaffCapacityBuy : public OfficeUpgradeButton {
 protected:
  int* Level() const override;
  bool StaffTable() const override { return true; }
  int Column() const override { return 2; }
  Office Reopens() const override { return Office::Staff; }
  Strings Texts() const override;
  void Apply(int level) override;
};
