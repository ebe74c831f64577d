#include <gtest/gtest.h>

#include <memory>

#include "PadGame.h"
#include "app/ServiceSetup.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/YardAnchors.h"

namespace {

using namespace pad_test;

class UnlockPad : public PadGame {};

TEST_F(UnlockPad, PaysAHundredAndTwentiethOfThePriceEachStepAndTakesExactlyThePriceIn120) {
  // The float sum of 120 slices misses most of these prices by a few millionths; the last
  // step takes what remains, so no pad takes a 121st slice.
  for (const float price : {100.0f, 350.0f, 500.0f, 1000.0f, 2000.0f, 2500.0f}) {
    Start();
    Data().currencyData.gold = 10000.0f;
    Unlock& pad = *Pad(EventType::BUYCEMETERY, 0);
    pad.price = price;
    EXPECT_EQ(StepsToComplete(pad, 130), 120) << price;
    EXPECT_TRUE(Data().CemeteryList[0]) << price;
    EXPECT_FALSE(Data().CemeteryPrice.contains(0)) << price;
    // 120 float subtractions from 10000 round by up to about 0.04 on their own.
    EXPECT_NEAR(Data().currencyData.gold, 10000.0f - price, 0.05f) << price;
  }
}

// A pad never takes more than it still needs nor more than the wallet holds.
TEST_F(UnlockPad, APadTakesNoMoreThanItsPriceAndNoMoreThanTheWallet) {
  struct Case {
    float price, paidBefore, gold;
    bool completes;
    float paidAfter, goldAfter;
  };
  const Case cases[] = {
      {350.0f, 0.0f, 350.0f, true, 350.0f, 0.0f},      // exactly the price in the wallet
      {100.0f, 0.0f, 99.5f, false, 99.5f, 0.0f},       // half a unit short
      {1000.0f, 0.0f, 5.0f, false, 5.0f, 0.0f},        // less than one slice
      {100.0f, 60.0f, 1000.0f, true, 100.0f, 960.0f},  // a half-paid pad takes only the rest
      {2500.0f, 2490.0f, 8.0f, false, 2498.0f, 0.0f},  // short at the very end
  };
  for (const bool device : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.price << " from " << c.gold << " with " << c.paidBefore
                                      << " paid" << (device ? " on the device" : ""));
      GameOptions options;
      options.device = device;
      Start(options);
      Data().currencyData.gold = c.gold;
      Data().CemeteryPrice[0].price = c.paidBefore;
      Unlock& pad = *Pad(EventType::BUYCEMETERY, 0);
      pad.price = c.price;
      StepOnto(pad);
      Steps(1 + 130);
      EXPECT_EQ(!pad.gameObject().ActiveSelf(), c.completes);
      EXPECT_EQ(Data().CemeteryList[0], c.completes);
      if (!c.completes) {
        EXPECT_NEAR(pad.Paid(), c.paidAfter, 1e-3);
      }
      EXPECT_GE(Data().currencyData.gold, 0.0f);
      EXPECT_NEAR(Data().currencyData.gold, c.goldAfter, 5e-3);
    }
  }
}

TEST(PadStep, EachStepIsASliceHeldToTheRemainderAndTheWallet) {
  struct Case {
    float price, paid, gold, take;
  };
  const Case cases[] = {
      {120.0f, 0.0f, 50.0f, 1.0f},    // a slice
      {120.0f, 119.5f, 50.0f, 0.5f},  // only what remains
      {120.0f, 0.0f, 0.25f, 0.25f},   // only what the wallet holds
      {120.0f, 0.0f, -3.0f, 0.0f},    // a wallet below zero gives nothing
      {120.0f, 120.0f, 50.0f, 0.0f},  // a full pad takes nothing
      {350.0f, 350.0f - 350.0f / 120.0f - 2e-5f, 50.0f, 350.0f / 120.0f + 2e-5f},  // dust
      {0.0f, 0.0f, 50.0f, 0.0f},  // a pad that costs nothing
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Unlock::StepPayment(c.price, c.paid, c.gold), c.take, 1e-6)
        << c.price << " " << c.paid << " " << c.gold;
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
