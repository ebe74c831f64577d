#include "economy/StaffCovnt.h"

#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "economy/TaskManager.h"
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
  if (CharacterManager::Instance) CharacterManager::Instance->CreateStaffCharacter();
  if (TaskManager* tasks = TaskManager::Instance) tasks->Raise(TaskManager::Staff);
}
