/*
 * Connects the speed upgrade to the saved aISpeedLv level and passes the speed looked up for a
 * level to the workers.
 */
#include "economy/StaffSpeedBuy.h"

#include "characters/StaffCharacter.h"
#include "core/GameManager.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* StaffSpeedBuy::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->M_GameData().staffOffice.aISpeedLv : nullptr;
}

OfficeUpgradeButton::Strings StaffSpeedBuy::Texts() const {
  return {"staff__speed", AnalyticsEvents::kAdStaffSpeed, AnalyticsEvents::kUpgradeStaffSpeed};
}

void StaffSpeedBuy::Apply(int level) {
  // An absolute speed found by level, not an increase on the old one.
  for (StaffCharacter* worker : Workers()) worker->SetSpeed(RowSpeed(level));
}
