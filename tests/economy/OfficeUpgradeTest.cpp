// The six office upgrades on the real main panel: prices and pips as the panel opens, buying
// with money (the wallet checked by the operation itself), by ad, the top level, and the
// effects on the live player and workers.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "core/GameManager.h"
#include "economy/OfficeUpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

// Each test starts its own headless game, edits the live record directly, then opens an office so
// that its widgets show the edited values. Purchases go through the same widgets, and the checks
// compare the record, the widget and the live figures.
class Upgrades : public ::testing::Test {
 protected:
  // Two frames run before a test body, because the tests use the manager singletons without
  // checking them for null.
  Upgrades() : game(Options()) { game.Frames(2); }
  // Static, because it supplies the argument that constructs game, before the fixture is complete.
  static testing_support::GameOptions Options() {
    testing_support::GameOptions o;
    o.scene = SceneType::TWO;  // no tutorial
    return o;
  }
  GameData& Data() { return game.Manager().Record(); }
  Panel_Game& Panel() { return *UIManager::Instance->m_Panel_Game; }
  // The widget at "Panel_Game/<office>/List/<name>".
  OfficeUpgradeButton& Button(const std::string& office, const std::string& name) {
    // The office and widget names must match the panel's hierarchy exactly, since the lookup
    // results are dereferenced directly.
    engine::GameObject* root = &Panel().gameObject();
    engine::GameObject* w = root->FindChild(office + "/List/" + name);
    return *w->GetComponent<OfficeUpgradeButton>();
  }
  // Counts each pip's own active flag rather than its visibility in the hierarchy, so the result
  // still holds once the widget itself is hidden, as at the fifth level.
  static int Pips(const OfficeUpgradeButton& b) {
    int shown = 0;
    for (engine::GameObject* pip : b.LvIconList) shown += pip->ActiveSelf() ? 1 : 0;
    return shown;
  }
  void SetGold(float gold) { Data().currencyData.gold = gold; }

  HeadlessGame game;
};

TEST_F(Upgrades, OpeningAnOfficeShowsEachNextPriceAndWhetherTheWalletCanPayIt) {
  struct Case {
    const char* office;
    const char* name;
    const char* price;  // of the step 0 -> 1
  };
  const Case cases[] = {
      {"PanelBossOffice", "PlayerSpeed", "$900"},  {"PanelBossOffice", "PlayerCapacity", "$600"},
      {"PanelBossOffice", "PlayerPrice", "$300"},  {"PanelStaffOffice", "StaffSpeed", "$900"},
      {"PanelStaffOffice", "StaffCount", "$1.2K"}, {"PanelStaffOffice", "StaffCapacity", "$1.2K"},
  };
  // 900 splits the table: prices of 300, 600 and exactly 900 must be payable, while both 1.2K
  // upgrades must not.
  SetGold(900.0f);
  Panel().OpenPanelBossOffice();
  Panel().OpenPanelStaffOffice();
  for (const Case& c : cases) {
    OfficeUpgradeButton& b = Button(c.office, c.name);
    EXPECT_EQ(b.gold_Text->Text(), c.price) << c.name;
    EXPECT_EQ(b.m_Button->interactable, b.NextPrice() <= 900) << c.name;
    EXPECT_EQ(Pips(b), 0) << c.name;
  }
  // Later steps: column c of row L + 1.
  Data().bossOffice.playerSpeedLv = 2;
  // Level 4 is the last step with a price, so the widget must show the cost of going from 4 to 5.
  Data().staffOffice.aICargoLv = 4;
  Panel().OpenPanelBossOffice();
  Panel().OpenPanelStaffOffice();
  EXPECT_EQ(Button("PanelBossOffice", "PlayerSpeed").gold_Text->Text(), "$2.7K");
  EXPECT_EQ(Pips(Button("PanelBossOffice", "PlayerSpeed")), 2);
  EXPECT_EQ(Button("PanelStaffOffice", "StaffCapacity").gold_Text->Text(), "$7.2K");
}

TEST_F(Upgrades, ExactlyTheMoneyBuysALevelAndAShortWalletBuysNothing) {
  SetGold(900.0f);
  Panel().OpenPanelBossOffice();
  OfficeUpgradeButton& speed = Button("PanelBossOffice", "PlayerSpeed");
  ASSERT_TRUE(speed.m_Button->interactable);
  speed.m_Button->Click();
  EXPECT_EQ(Data().bossOffice.playerSpeedLv, 1);
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 0.0f);
  EXPECT_FLOAT_EQ(CharacterManager::Instance->Player()->m_CharacterData.moveSpeed, 4.5f);
  EXPECT_EQ(speed.gold_Text->Text(), "$1.5K") << "the panel reopened at the new level";
  EXPECT_FALSE(speed.m_Button->interactable);

  // The operation checks the wallet itself: a call that reaches it anyway buys nothing.
  SetGold(1499.0f);
  // Calling the operation directly bypasses the disabled button. 1499 is one short of the $1.5K
  // now shown, so neither the level nor the wallet may move.
  speed.BuyBut();
  EXPECT_EQ(Data().bossOffice.playerSpeedLv, 1);
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 1499.0f);
}

TEST_F(Upgrades, TheFifthLevelHidesTheWidgetWithAllPipsAndAdsNeverPassIt) {
  Data().bossOffice.playerLoadLv = 4;
  SetGold(6000.0f);
  Panel().OpenPanelBossOffice();
  PlayerCharacter& player = *CharacterManager::Instance->Player();
  // Read before the click because level 4 was written only to the record, after the player
  // existed. The test therefore checks the gain of 3 and not a fixed total.
  const int slots = player.m_CharacterData.loadNum;
  OfficeUpgradeButton& capacity = Button("PanelBossOffice", "PlayerCapacity");
  capacity.m_Button->Click();
  EXPECT_EQ(Data().bossOffice.playerLoadLv, 5);
  EXPECT_EQ(player.m_CharacterData.loadNum, slots + 3) << "added to what the player has";
  EXPECT_FALSE(capacity.gameObject().ActiveSelf());
  EXPECT_EQ(Pips(capacity), 5);
  // The desktop grants ads at once; however often one answers, the level stays at 5.
  Data().bossOffice.playerGoldLv = 4;
  OfficeUpgradeButton& income = Button("PanelBossOffice", "PlayerPrice");
  // The first call goes from 4 to 5 and the other two must change nothing. The wallet is already
  // at 0, as the capacity step took all 6000.
  for (int i = 0; i < 3; ++i) income.NewBuyBut();
  EXPECT_EQ(Data().bossOffice.playerGoldLv, 5);
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 0.0f) << "the ad takes no money";
}

TEST_F(Upgrades, StaffUpgradesReachEveryLiveWorkerAndItsAgent) {
  CharacterManager& figures = *CharacterManager::Instance;
  // The office is marked as owned without a purchase, so its price never enters the final wallet
  // sum.
  Data().staffOffice.isStaffOffice = true;
  figures.CreateStaffCharacter();
  SetGold(100000.0f);
  Panel().OpenPanelStaffOffice();
  // Hiring comes before the other upgrades so that both workers exist when speed and capacity are
  // bought.
  Button("PanelStaffOffice", "StaffCount").NewBuyBut();  // an ad: one more worker
  // Stops the test here on a wrong count, since the loop below would pass without checking
  // anything if the list were empty.
  ASSERT_EQ(figures.StaffCharacterList.size(), 2u);
  Button("PanelStaffOffice", "StaffSpeed").m_Button->Click();
  Button("PanelStaffOffice", "StaffCapacity").m_Button->Click();
  for (StaffCharacter* w : figures.StaffCharacterList) {
    EXPECT_FLOAT_EQ(w->m_CharacterData.moveSpeed, 2.5f);
    // The agent has a speed field separate from the worker's data, so an upgrade has to update
    // both.
    EXPECT_FLOAT_EQ(w->m_Agent->speed, 2.5f);
    EXPECT_EQ(w->m_CharacterData.loadNum, 2);
  }
  // The StaffCount button raises this level; StaffCapacity raises aICargoLv.
  EXPECT_EQ(Data().staffOffice.aILoadLv, 1);
  EXPECT_EQ(Data().staffOffice.aISpeedLv, 1);
  EXPECT_EQ(Data().staffOffice.aICargoLv, 1);
  // Only the two clicks are charged, leaving 97900; the worker gained by ad costs nothing.
  EXPECT_FLOAT_EQ(Data().currencyData.gold, 100000.0f - 900.0f - 1200.0f);
}

}  // namespace
