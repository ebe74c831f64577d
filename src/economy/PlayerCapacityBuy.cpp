/*
 * Ties the shared upgrade steps to the saved playerLoadLv and the live player's loadNum.
 */
#include "economy/PlayerCapacityBuy.h"

#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* PlayerCapacityBuy::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->Record().bossOffice.playerLoadLv : nullptr;
}

OfficeUpgradeButton::Strings PlayerCapacityBuy::Texts() const {
  return {"player__weightbearing", AnalyticsEvents::kAdPlayerCapacity,
          AnalyticsEvents::kUpgradePlayerCapacity};
}

void PlayerCapacityBuy::Apply(int level) {
  (void)level;
  // Adds a fixed step whatever the level, so it must run once per level gained: 6 slots become 9,
  // and a repeat would make 12.
  if (PlayerCharacter* player = ThePlayer()) player->m_CharacterData.loadNum += kSlotsPerLevel;
}
