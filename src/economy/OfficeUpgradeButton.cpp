/*
 * Runs an office upgrade from price to effect, with the subclass supplying the level, table,
 * column and texts. NextPrice gates both purchases: BuyBut also checks the wallet, while NewBuyBut
 * waits for the ad's answer. Either way LevelUp writes the saved level and applies it, a report
 * goes out, and Reopen comes last so the panel opens on the new state.
 */
#include "economy/OfficeUpgradeButton.h"

#include <cstddef>

#include "core/CharacterData.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/MoneyText.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

Panel_Game* Panel() { return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr; }

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

// Prices above 999 are written in thousands ("$1.5K"), the others whole ("$600").
std::string PriceText(int price) {
  return price > 999 ? MoneyText::Thousands(static_cast<float>(price))
                     : MoneyText::Whole(static_cast<float>(price));
}

}  // namespace

const std::vector<CharacterData>* OfficeUpgradeButton::Table() const {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->DataManager) return nullptr;
  return StaffTable() ? &gm->DataManager->AICharacterDataList
                      : &gm->DataManager->PlayerCharacterDataList;
}

// A level from 0 to 4 reads the row above it, so level 2 takes its price from row 3. The result is
// -1 at level 5, without a game, or when the table is too short, and callers treat each case as
// nothing to buy.
int OfficeUpgradeButton::NextPrice() const {
  const int* level = Level();
  const std::vector<CharacterData>* rows = Table();
  if (!level || !rows || *level < 0 || *level >= kMaxLevel) return -1;
  const std::size_t next = static_cast<std::size_t>(*level) + 1;
  if (next >= rows->size()) return -1;
  return (*rows)[next].price[static_cast<std::size_t>(Column())];
}

float OfficeUpgradeButton::RowSpeed(int level) const {
  const std::vector<CharacterData>* rows = Table();
  if (!rows || level < 0 || static_cast<std::size_t>(level) >= rows->size()) return 0.0f;
  return (*rows)[static_cast<std::size_t>(level)].moveSpeed;
}

void OfficeUpgradeButton::Init() {
  const int* level = Level();
  if (!level) return;
  for (std::size_t i = 0; i < LvIconList.size(); ++i)
    if (LvIconList[i]) LvIconList[i]->SetActive(static_cast<int>(i) < *level);
  const int price = NextPrice();
  if (price < 0) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  // A price of 0 or more proves GameManager::Instance is set, since Table() is null without it.
  const float gold = GameManager::Instance->Record().currencyData.gold;
  if (m_Button) m_Button->interactable = gold >= static_cast<float>(price);
  if (gold_Text) gold_Text->SetText(PriceText(price));
}

void OfficeUpgradeButton::BuyBut() {
  // The price is read before LevelUp, because afterwards NextPrice would give the following step's
  // price.
  const int price = NextPrice();
  GameManager* gm = GameManager::Instance;
  if (price < 0 || !gm || gm->Record().currencyData.gold < static_cast<float>(price)) return;
  LevelUp();
  gm->GetWallet().Spend(static_cast<float>(price));
  Report(
      AnalyticsEvents::kCoinSpend,
      AnalyticsEvents::CoinSpend(gm->m_TaskName, AnalyticsEvents::Number(price), Texts().source));
  Reopen();
}

void OfficeUpgradeButton::NewBuyBut() {
  AdvertisingManager* ads = AdvertisingManager::Instance();
  if (!ads || NextPrice() < 0) return;
  // The button holds the only strong reference. A second request replaces it, which expires the
  // first one's weak pointer, so an answer to the earlier ad is ignored.
  adRequest_ = std::make_shared<int>(0);
  std::weak_ptr<int> request = adRequest_;
  ads->PlayIncentiveAdvertising(Texts().placement, [this, request](bool watched) {
    if (request.expired()) return;  // the button is gone (a scene switch)
    // Dropped before anything else, so a repeated answer to the same request finds it expired.
    adRequest_.reset();
    // Levels never pass the top, however often an answer comes.
    if (!watched || NextPrice() < 0) return;
    LevelUp();
    Report(AnalyticsEvents::kAdReward, AnalyticsEvents::AdScene(Texts().adScene));
    Reopen();
  });
}

// Level() is not checked for null here: both callers have just had a price from NextPrice, which
// needs a valid level.
void OfficeUpgradeButton::LevelUp() {
  int* level = Level();
  *level += 1;
  Apply(*level);
}

void OfficeUpgradeButton::Reopen() {
  Panel_Game* panel = Panel();
  if (!panel) return;
  if (Reopens() == Office::Boss)
    panel->OpenPanelBossOffice();
  else
    panel->OpenPanelStaffOffice();
}

// Expires the weak pointer in a pending ad callback, which then returns before touching this
// button.
void OfficeUpgradeButton::OnDestroy() { adRequest_.reset(); }
