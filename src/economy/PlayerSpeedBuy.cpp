/*
 * Ties the shared upgrade steps to the saved playerSpeedLv and the live player's moveSpeed.
 */
#include "economy/PlayerSpeedBuy.h"

#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* PlayerSpeedBuy::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->M_GameData().bossOffice.playerSpeedLv : nullptr;
}

OfficeUpgradeButton::Strings PlayerSpeedBuy::Texts() const {
  return {"player__speed", AnalyticsEvents::kAdPlayerSpeed, AnalyticsEvents::kUpgradePlayerSpeed};
}

void PlayerSpeedBuy::Apply(int level) {
  // The row's speed replaces the old one, so repeating a level changes nothing further; without a
  // player only the saved level rises.
  if (PlayerCharacter* player = ThePlayer()) player->m_CharacterData.moveSpeed = RowSpeed(level);
}
