// The piggy bank on the headless game: saving up 2 a second to 240 and paying out in coins.
#include <gtest/gtest.h>

#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/UIText.h"
#include "props/PiggyBank.h"
#include "support/HeadlessGame.h"

namespace {

// Each test gets a fresh game that has run two frames before its bank is made. The saving test
// starts the bank with Init and lets time run; the payout test sets Pric itself, calls
// RefreshMoney and compares Gold before and after.
class PiggyBankGame : public ::testing::Test {
 protected:
  PiggyBankGame() {
    game.Frames(2);
    bank = GameFactory::Instance().CreateProps<PiggyBank>("PiggyBank");
  }
  float Gold() { return game.Manager().Record().currencyData.gold; }

  testing_support::HeadlessGame game;
  PiggyBank* bank = nullptr;
};

TEST_F(PiggyBankGame, SavesTwoASecondFromTheFirstCallAndStopsAtTwoHundredForty) {
  ASSERT_NE(bank, nullptr);
  bank->Init();
  game.Frames(1);
  // The first 2 is in after one frame, so three more seconds give 2 + 3 * 2 = 8.
  EXPECT_FLOAT_EQ(bank->Pric, 2.0f);
  game.RunSeconds(3.0);
  EXPECT_FLOAT_EQ(bank->Pric, 8.0f);
  // From 8, the cap is 116 seconds away; 130 runs past it.
  game.RunSeconds(130.0);
  EXPECT_FLOAT_EQ(bank->Pric, 240.0f);
  EXPECT_EQ(bank->money->Text(), "$240");
}

TEST_F(PiggyBankGame, PaysWholeTensInCoinsAndLosesTheRest) {
  struct Case {
    float pric;
    float paid;
  };
  game.RunSeconds(3.0);  // past the new game's own start-up income
  for (const Case& c : {Case{0.0f, 0.0f}, Case{16.0f, 10.0f}, Case{240.0f, 240.0f}}) {
    const float before = Gold();
    bank->Pric = c.pric;
    bank->RefreshMoney();
    // Coins pay on arrival, so gold is read after their flight.
    game.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Gold() - before, c.paid) << c.pric;
  }
}

TEST(PiggyBankText, ShowsTheShortestDecimalForm) {
  EXPECT_EQ(PiggyBank::PriceText(2.0f), "$2");
  EXPECT_EQ(PiggyBank::PriceText(240.0f), "$240");
  EXPECT_EQ(PiggyBank::PriceText(2.5f), "$2.5");
}

}  // namespace
