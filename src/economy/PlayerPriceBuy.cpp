/*
 * Ties the shared upgrade steps to the saved playerGoldLv, which LevelUp raises through the
 * pointer from Level(); Apply leaves the live player untouched.
 */
#include "economy/PlayerPriceBuy.h"

#include "core/GameManager.h"
#include "economy/UpgradeTargets.h"
#include "services/AnalyticsEvents.h"

int* PlayerPriceBuy::Level() const {
  GameManager* gm = GameManager::Instance;
  return gm ? &gm->Record().bossOffice.playerGoldLv : nullptr;
}

OfficeUpgradeButton::Strings PlayerPriceBuy::Texts() const {
  return {"player__markup", AnalyticsEvents::kAdPlayerPrice, AnalyticsEvents::kUpgradePlayerPrice};
}

void PlayerPriceBuy::Apply(int level) { (void)level; }
