#pragma once
// The staff office's head-count upgrade: each level hires one more worker and counts it for the
// staff missions.
#include "economy/OfficeUpgradeButton.h"

class StaffCovnt : public OfficeUpgradeButton {
 protected:
  int* Level() const override;
  bool StaffTable() const override { return true; }
  int Column() const override { return 1; }
  Office Reopens() const override { return Office::Staff; }
  Strings Texts() const override;
  void Apply(int level) override;
};
