#include <gtest/gtest.h>

#include <memory>

#include "app/ServiceSetup.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "PadGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/YardAnchors.h"

namespace {

using namespace pad_test;

class UnlockPad : public PadGame {};

TEST_F(UnlockPad, PaysAHundredAndTwentiethOfThePriceEachStepAndSingleFloatPricesTakeOneMore) {
  struct Case {
    float price;
    int steps;
  };
  const Case cases[] = {{100, 120}, {350, 121}, {500, 121}, {1000, 121}, {2000, 121}, {2500, 121}};
  for (const Case& c : cases) {
    Start();
    Data().currencyData.gold = 10000.0f;
    Unlock& pad = *Pad(EventType::BUYCEMETERY, 0);
    pad.price = c.price;
    EXPECT_EQ(StepsToComplete(pad, 130), c.steps) << c.price;
    EXPECT_TRUE(Data().CemeteryList[0]) << c.price;
    EXPECT_FALSE(Data().CemeteryPrice.contains(0)) << c.price;
    EXPECT_NEAR(Data().currencyData.gold, 10000.0f - c.price / 120.0f * c.steps, 0.1f) << c.price;
  }
}

TEST_F(UnlockPad, AShortBalanceIsTakenWholeAndPaymentStopsBelowZero) {
  Start();
  Data().currencyData.gold = 5.0f;
  Unlock& pad = *Pad(EventType::BUYCEMETERY, 0);
  pad.price = 1000.0f;
  StepOnto(pad);
  Steps(1 + 5);
  EXPECT_NEAR(Data().currencyData.gold, 5.0f - 1000.0f / 120.0f, 1e-4);
  EXPECT_FLOAT_EQ(pad.Paid(), 1000.0f / 120.0f);
  EXPECT_TRUE(pad.gameObject().ActiveSelf());
}

TEST_F(UnlockPad, LeavingKeepsThePaymentInTheSavedRecord) {
  Start();
  Data().currencyData.gold = 1000.0f;
  Unlock& pad = *Pad(EventType::CONVEYORBELT, 0);
  StepOnto(pad);
  Steps(1 + 60);
  StepOff();
  Steps(2);
  EXPECT_NEAR(Data().ConveyorBeltPrice.at(0).price, 50.0f, 1e-3);
  EXPECT_NEAR(pad.Fill(), 0.5f, 1e-4);
  EXPECT_EQ(pad.priceText->Text(), "$50");
}

TEST_F(UnlockPad, PriceLabelsSwitchToThousandsAndShowALastFractionAsOne) {
  EXPECT_EQ(Unlock::PriceLabel(2500.0f), "$2.5K");
  EXPECT_EQ(Unlock::PriceLabel(1200.0f), "$1.2K");
  EXPECT_EQ(Unlock::PriceLabel(999.5f), "$999");
  EXPECT_EQ(Unlock::PriceLabel(0.4f), "$1");
  EXPECT_EQ(Unlock::PriceLabel(0.0f), "$0");
}

TEST_F(UnlockPad, AnAdPaidVipPlotShowsItsParkingAndBuildsAfterTwoSecondsOnTheDesktop) {
  Start();
  Unlock& pad = OpenAt(EventType::BUYCEMETERY, 6, {40, 0, -30});
  EXPECT_TRUE(pad.isAdvertising);
  EXPECT_EQ(pad.name_1->Text(), "VIP\nCemetery");
  EXPECT_FALSE(pad.name_0->gameObject().ActiveSelf());
  EXPECT_FALSE(pad.priceText->gameObject().ActiveSelf());
  EXPECT_TRUE(pad.m_Parking->ActiveSelf());
  // 2 s of 0.02 s steps; the float sum of the steps reaches 2 on the 101st. Answered at once.
  EXPECT_EQ(StepsToComplete(pad, 200), 101);
  EXPECT_TRUE(Data().CemeteryList[6]);
}

TEST_F(UnlockPad, LeavingAnAdPaidPadEmptiesIt) {
  Start();
  Unlock& pad = OpenAt(EventType::CONVEYORBELT, 2, {40, 0, -30});
  StepOnto(pad);
  Steps(1 + 75);
  EXPECT_NEAR(pad.Fill(), 0.75f, 1e-3);
  StepOff();
  Steps(1);
  EXPECT_EQ(pad.Fill(), 0.0f);
  EXPECT_EQ(pad.number, 0.0f);
}

TEST_F(UnlockPad, TheStandInNetworkDecidesAnAdPaidPadOnTheDevice) {
  struct Case {
    sdk::AdAnswer answer;
    bool builds;
  };
  for (const Case c : {Case{sdk::AdAnswer::Reward, true}, Case{sdk::AdAnswer::Fail, false}}) {
    GameOptions options;
    options.device = true;
    Start(options);
    game_->RunSeconds(2.0);  // the stand-in has initialised and loaded an ad
    Unlock& pad = OpenAt(EventType::BUYCEMETERY, 2, {40, 0, -30});
    StepOnto(pad);
    Steps(1 + 101);
    ASSERT_TRUE(pad.isPlay);
    ASSERT_TRUE(game_->Services().Ads().Answer(c.answer));
    game_->RunSeconds(1.0);
    EXPECT_EQ(Data().CemeteryList[2], c.builds);
    EXPECT_FALSE(pad.isPlay);
    if (!c.builds) {
      EXPECT_LT(pad.Fill(), 1.0f);
    }
  }
}

TEST_F(UnlockPad, AnAdAnsweredAfterItsPadIsGoneReachesNothing) {
  GameOptions options;
  options.device = true;
  Start(options);
  game_->RunSeconds(2.0);
  Unlock& pad = OpenAt(EventType::BUYCEMETERY, 2, {40, 0, -30});
  StepOnto(pad);
  Steps(1 + 101);
  ASSERT_TRUE(pad.isPlay);
  // The scene goes (the ad manager stays), then the ad is answered.
  game_->Engine().LoadScene("NewGameScene");
  game_->Frames(2);
  EXPECT_TRUE(game_->Services().Ads().Answer(sdk::AdAnswer::Reward));
  game_->RunSeconds(1.0);
  EXPECT_FALSE(Data().CemeteryList[2]);
}

}  // namespace
