/*
 * Ties the capacity upgrade to the aICargoLv level in the saved staff office and hands its bonus
 * to the workers directly.
 */
#include "economy/StaffCapacityBuy.h"

#include "characters/StaffCharacter.h"
#include "core/GameManager.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* StaffCapacityBuy::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->Record().staffOffice.aICargoLv : nullptr;
}

OfficeUpgradeButton::Strings StaffCapacityBuy::Texts() const {
  return {"staff__weightbearing", AnalyticsEvents::kAdStaffCapacity,
          AnalyticsEvents::kUpgradeStaffCapacity};
}

void StaffCapacityBuy::Apply(int level) {
  (void)level;
  // Adds to the present value whatever the level, so each call gives another slot.
  for (StaffCharacter* worker : Workers()) worker->m_CharacterData.loadNum += 1;
}
