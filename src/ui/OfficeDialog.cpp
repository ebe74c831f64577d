/*
 * Switches an office dialog between its offer and its main view, and carries out the purchase.
 * Staff() selects which office's record, price and upgrade panel the shared code works on. BuyBut
 * remembers whether completing the pad opened the upgrade panel, and NoBuyBut uses that to decide
 * whether to close it.
 */
#include "ui/OfficeDialog.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIText.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

void OfficeDialog::Reflect(engine::FieldVisitor& v) {
  v("buyingTips", buyingTips);
  v("First", First);
  v("Mian", Mian);
}

bool OfficeDialog::Built() const {
  const GameData& data = GameManager::Instance->Record();
  return Staff() ? data.staffOffice.isStaffOffice : data.bossOffice.isBossOffice;
}

float OfficeDialog::Price() const {
  const GameData& data = GameManager::Instance->Record();
  return static_cast<float>(Staff() ? data.staffOffice.price : data.bossOffice.price);
}

engine::GameObject* OfficeDialog::UpgradePanel() const {
  const Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (!panel) return nullptr;
  return Staff() ? panel->PanelStaffOffice : panel->PanelBossOffice;
}

void OfficeDialog::Init() {
  const bool built = Built();
  if (First) First->SetActive(!built);
  if (Mian) Mian->SetActive(built);
}

void OfficeDialog::BuyBut() {
  const Area area = Staff() ? Area::STAFFOFFICE : Area::BOSSOFFICE;
  if (BuyThroughPad(area, 0, kind_, 0, Price(), Built()) != Outcome::Paid) return;
  engine::GameObject* upgrades = UpgradePanel();
  // Read before Complete, which may open the panel; afterwards the two cases could not be told
  // apart. A panel that was already open leaves openedUpgrades_ false, so NoBuyBut does not close
  // it.
  const bool upgradesWereOpen = upgrades && upgrades->ActiveSelf();
  Complete(kind_, 0);
  openedUpgrades_ = !upgradesWereOpen && upgrades && upgrades->ActiveSelf();
  Init();
}

void OfficeDialog::NoBuyBut() {
  if (openedUpgrades_)
    if (engine::GameObject* upgrades = UpgradePanel()) upgrades->SetActive(false);
  openedUpgrades_ = false;
  PurchaseDialog::NoBuyBut();
}
