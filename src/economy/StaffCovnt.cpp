/*
 * Binds the head-count upgrade to the saved aILoadLv level and turns a purchase into a new worker
 * plus a raised staff counter.
 */
#include "economy/StaffCovnt.h"

#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "core/WorldSeams.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* StaffCovnt::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->M_GameData().staffOffice.aILoadLv : nullptr;
}

OfficeUpgradeButton::Strings StaffCovnt::Texts() const {
  return {"staff__num", AnalyticsEvents::kAdStaffCount, AnalyticsEvents::kUpgradeStaffCount};
}

void StaffCovnt::Apply(int level) {
  (void)level;
  // With no CharacterManager no worker is created, yet the counter below is still raised.
  if (CharacterManager::Instance) CharacterManager::Instance->CreateStaffCharacter();
  WorldSeams::RaiseTaskCounter(WorldSeams::Counter::Staff);
}
