/*
 * Opens the two office sub-panels through the main panel and checks what each opening triggers:
 * the sub-panel becomes visible, the buttons in its own list are initialised again, and the record
 * is saved. Counting buttons are added to both lists beforehand, so a refresh of the wrong list
 * would show up as a wrong count.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/BuyButBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

class CountingButton final : public BuyButBase {
 public:
  // Counts the calls in place of a real refresh, so a test can tell one refresh from none or two.
  void Init() override { ++refreshed; }
  int refreshed = 0;
};

TEST(PanelGameOffices, OpeningAnOfficeShowsItsSubPanelRefreshesEachButtonAndSaves) {
  HeadlessGame game;
  game.Frames(1);
  Panel_Game& panel = *UIManager::Instance->OpenPanel_Game();
  // The button needs both a place under the office's List object and an entry in the panel's
  // vector, as the test counts on the vector for the refresh.
  auto add = [](engine::GameObject* office, std::vector<BuyButBase*>& list) {
    auto& button = engine::GameObject::Create("Upgrade", &office->FindChild("List")->transform())
                       .AddComponent<CountingButton>();
    list.push_back(&button);
    return &button;
  };
  CountingButton* boss = add(panel.PanelBossOffice, panel.PanelBossOfficeList);
  CountingButton* staff = add(panel.PanelStaffOffice, panel.PanelStaffOfficeList);

  // Written straight into the record, which saves nothing by itself; finding 123.0 in the store
  // later shows that opening the office saved it.
  game.Manager().Record().currencyData.gold = 123.0f;
  panel.OpenPanelBossOffice();
  EXPECT_TRUE(panel.PanelBossOffice->ActiveInHierarchy());
  EXPECT_FALSE(panel.PanelStaffOffice->ActiveInHierarchy());
  EXPECT_EQ(boss->refreshed, 1);
  EXPECT_EQ(staff->refreshed, 0);
  EXPECT_NE(game.Store().GetString("data").find(R"("gold":123.0)"), std::string::npos);

  panel.OpenPanelStaffOffice();
  EXPECT_TRUE(panel.PanelStaffOffice->ActiveInHierarchy());
  EXPECT_EQ(staff->refreshed, 1);
}

}  // namespace
