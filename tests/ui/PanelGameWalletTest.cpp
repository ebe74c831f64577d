/*
 * Follows gold through the main panel: a deposit or payment changes the record's gold, rewrites
 * the wallet text and decides whether the world button shows. The fixture starts a fresh game for
 * each test and keeps the panel pointer, so tests compare the record, the text and the button
 * after each call. Saving is not part of this path, which one test checks against the stored text.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

class PanelGameWallet : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Frames(1);
    panel_ = UIManager::Instance->OpenPanel_Game();
    ASSERT_NE(panel_, nullptr);
  }
  // Returns a reference into the live record, so each call reads the amount as it stands at that
  // moment.
  float& Gold() { return game_.Manager().Record().currencyData.gold; }
  bool WorldButtonShown() const { return panel_->m_WorldButton->ActiveSelf(); }
  std::string Shown() const { return panel_->gold_Text->Text(); }

  HeadlessGame game_;
  Panel_Game* panel_ = nullptr;
};

TEST_F(PanelGameWallet, TheMainPanelIsMadeOnceUnderTheCanvasAndShowsTheWallet) {
  EXPECT_EQ(panel_->gameObject().Path(), "Canvas/Panel_Game");
  // Opening again returns the same panel, so pointers kept from an earlier call stay usable.
  EXPECT_EQ(UIManager::Instance->OpenPanel_Game(), panel_);
  EXPECT_EQ(Shown(), "$0");
  EXPECT_FALSE(WorldButtonShown());
}

TEST_F(PanelGameWallet, DepositsAndPaymentsMoveTheWalletAndItsText) {
  // From a thousand on the text is shortened: 4320 / 1000 gives 4.32K.
  panel_->UpdateAddGold(4320.0f);
  EXPECT_EQ(Gold(), 4320.0f);
  EXPECT_EQ(Shown(), "$4.32K");
  panel_->UpdateReduceGold(4323.3f);
  EXPECT_EQ(Shown(), "$-3");  // no lower bound: the callers guard their payments
}

TEST_F(PanelGameWallet, ADepositEndingAtTheMapPriceShowsTheWorldButtonAndAPaymentOfOneHidesIt) {
  // One short of the price of 35000, so the next deposit of 1 lands exactly on it and shows that
  // the limit is inclusive.
  panel_->UpdateAddGold(34999.0f);
  EXPECT_FALSE(WorldButtonShown());
  panel_->UpdateAddGold(1.0f);
  EXPECT_TRUE(WorldButtonShown());
  EXPECT_EQ(Shown(), "$35K");
  panel_->UpdateReduceGold(1.0f);
  EXPECT_FALSE(WorldButtonShown());
}

// Once the second scene is bought (in scene TWO always) the control stands whatever the
// wallet does: no payment takes the way back to the other scene away.
TEST_F(PanelGameWallet, OnceTheSecondSceneIsBoughtTheWorldButtonStaysThroughDepositsAndPayments) {
  game_.Manager().Record().isWorldMap = true;
  panel_->UpdateAddGold(50000.0f);
  EXPECT_TRUE(WorldButtonShown());

  // Hidden by hand so that the payment itself has to bring the button back; otherwise the check
  // would pass on the state left by the deposit.
  panel_->m_WorldButton->SetActive(false);
  panel_->UpdateReduceGold(10000.0f);  // 40000 left
  EXPECT_TRUE(WorldButtonShown());
  panel_->UpdateReduceGold(40001.0f);  // below zero
  EXPECT_TRUE(WorldButtonShown());
  EXPECT_EQ(Shown(), "$-1");
}

TEST_F(PanelGameWallet, TheWalletNeverSavesByItself) {
  const std::string before = game_.Store().GetString("data");
  panel_->UpdateAddGold(10.0f);
  panel_->UpdateReduceGold(3.0f);
  EXPECT_EQ(game_.Store().GetString("data"), before);
}

TEST_F(PanelGameWallet, TheOfflineRewardPanelShowsItsAmountAndClosesByItsControl) {
  EXPECT_FALSE(panel_->BalancePanel->ActiveSelf());
  panel_->ShowBalancePanel(4320.0f);
  EXPECT_TRUE(panel_->BalancePanel->ActiveInHierarchy());
  EXPECT_EQ(panel_->panel_Gold_Text->Text(), "$4.32K");
  // A second call while the panel is open replaces the amount; it isn't added to the 4320 shown
  // before.
  panel_->ShowBalancePanel(36.0f);
  EXPECT_EQ(panel_->panel_Gold_Text->Text(), "$36");
  EXPECT_TRUE(engine::UI::Click("Panel_Game/BalancePanel/Close").Clicked());
  EXPECT_FALSE(panel_->BalancePanel->ActiveSelf());
}

}  // namespace
