#include "economy/StaffCovnt.h"

#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "core/PendingCalls.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* StaffCovnt::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->Record().staffOffice.aILoadLv : nullptr;
}

OfficeUpgradeButton::Strings StaffCovnt::Texts() const {
  return {"staff__num", AnalyticsEvents::kAdStaffCount, AnalyticsEvents::kUpgradeStaffCount};
}

void StaffCovnt::Apply(int level) {
  (void)level;
  CharacterManager* figures = CharacterManager::Instance;
  if (figures) figures->CreateStaffCharacter();
  PendingCalls::RaiseTaskCounter(PendingCalls::Counter::Staff,
                                 figures ? static_cast<int>(figures->StaffCharacterList.size()) : 0);
}
