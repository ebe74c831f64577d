// The boost pickups, the doctor and the world map, played through the stick on the device
// path with the stand-in ad network: each answer of the network, the boost and its end, the
// pickup back after its cooldown, and a player never left held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "support/StagedPlay.h"
#include "support/StoredGame.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::At;
using testing_support::IsTrue;
using testing_support::Number;
using testing_support::StagedPlay;
using testing_support::TempDir;

constexpr double kPickupDelay = 30.0;  // seconds from start (or an offer's end) to a pickup

// A stored game with the staff office (the balance car), belts 0 and 1 (the coffin boost) or
// 0 to 2 (the doctor too) and plot 0.
void StoreYard(const TempDir& dir, bool doctor = false) {
  GameData record = testing_support::PlayedRecord();
  record.ConveyorBeltList = {true, true, doctor, false};
  record.CemeteryList[0] = true;
  record.staffOffice.isStaffOffice = true;
  testing_support::StoreRecord(dir.Str(), SceneType::ONE, record);
}

testing_support::GameOptions Device(const TempDir& dir, sdk::AdFill fill) {
  return {.scene = SceneType::ONE,
          .newGame = false,
          .device = true,
          .dataDir = dir.Str(),
          .adFill = fill};
}

struct Boost {
  const char* pickup;  // template key and its marker's stem
  const char* marker;
  const char* offer;   // member of boosts.offers
  const char* accept;  // the offer's accept control
};
const Boost kBalanceCar{"BalanceCar", "m_BalanceCarPos", "balanceCar",
                        "Panel_Game/m_BalanceCarUI/Accept"};
const Boost kCoffinBuff{"CoffinBuff", "m_CoffinBuffPos", "coffinBuff",
                        "Panel_Game/m_CoffinBuffUI/Accept"};
const Boost kWitchHat{"WitchHat", "m_WitchHatPos", "witchHat", "Panel_Game/m_WitchHatUI/Accept"};

bool Standing(const JsonValue& d, const Boost& b) {
  return IsTrue(At(d, {"boosts", "pickups", b.pickup}));
}
bool Offered(const JsonValue& d, const Boost& b) {
  return IsTrue(At(d, {"boosts", "offers", b.offer}));
}
bool Free(const JsonValue& d) { return IsTrue(At(d, {"player", "isMove"})); }

// Walks into the pickup, accepts its offer and waits for the answer; true when the offer
// closed with the player free again.
void TakeOffer(StagedPlay& play, const Boost& b) {
  play.Game().Manager().CancelInvoke("CreateHearse");  // a quiet yard: the boost is the test
  ASSERT_TRUE(play.UntilDump(
      std::string(b.pickup) + " in the yard", [&](const JsonValue& d) { return Standing(d, b); },
      kPickupDelay + 2));
  play.Do(std::string(R"({"walk_to": ")") + b.marker + R"("})");
  ASSERT_TRUE(play.UntilDump(
      "the offer opens and holds the player",
      [&](const JsonValue& d) { return Offered(d, b) && !Standing(d, b) && !Free(d); }, 20.0));
  play.Do(std::string(R"({"click": ")") + b.accept + R"("})");
  ASSERT_TRUE(play.UntilDump(
      "the answer closes the offer", [&](const JsonValue& d) { return !Offered(d, b); }, 10.0));
}

struct Case {
  sdk::AdFill fill;
  bool granted;
};
const Case kCases[] = {{sdk::AdFill::Fill, true},
                       {sdk::AdFill::NoFill, false},
                       {sdk::AdFill::FailToShow, false},
                       {sdk::AdFill::CloseEarly, false}};

// One test per answer of the network, so that they run side by side.
class BalanceCarPlay : public ::testing::TestWithParam<Case> {};

TEST_P(BalanceCarPlay, TheBoostForTheAnswerAndThePickupAgainAfterItsCooldown) {
  const Case c = GetParam();
  TempDir dir;
  StoreYard(dir);
  StagedPlay play(Device(dir, c.fill));
  TakeOffer(play, kBalanceCar);
  const JsonValue d = play.Dump();
  EXPECT_TRUE(Free(d)) << "the player is never left held";
  EXPECT_EQ(At(d, {"boosts", "balanceCar"}).IsNull(), !c.granted);
  if (c.granted) {
    EXPECT_NEAR(Number(At(d, {"boosts", "balanceCar"})), 180.0, 1.0);
  }
  EXPECT_EQ(testing_support::EventCount(d, "ad_reward", "ad_scene", "Speed+30%"),
            c.granted ? 1 : 0);
  // The next balance car comes 30 s after the offer ended, answered or not (the cooldown is
  // the same code for every answer: two of them are enough).
  if (c.fill == sdk::AdFill::FailToShow || c.fill == sdk::AdFill::CloseEarly) return;
  play.Run(kPickupDelay - 1.0);
  EXPECT_FALSE(Standing(play.Dump(), kBalanceCar));
  EXPECT_TRUE(play.UntilDump(
      "the pickup is back", [](const JsonValue& d) { return Standing(d, kBalanceCar); }, 2.0));
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, BalanceCarPlay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           switch (info.param.fill) {
                             case sdk::AdFill::Fill: return std::string("Fill");
                             case sdk::AdFill::NoFill: return std::string("NoFill");
                             case sdk::AdFill::FailToShow: return std::string("FailToShow");
                             case sdk::AdFill::CloseEarly: return std::string("CloseEarly");
                           }
                           return std::string("Other");
                         });

// (Its end after 180 s is the game manager's own timer, tested there.)
TEST(BoostPlay, TheCoffinBoostRunsItsTime) {
  for (const Case& c : {kCases[0], kCases[1]}) {
    SCOPED_TRACE(std::string(sdk::AdFillName(c.fill)));
    TempDir dir;
    StoreYard(dir);
    StagedPlay play(Device(dir, c.fill));
    TakeOffer(play, kCoffinBuff);
    EXPECT_TRUE(Free(play.Dump()));
    EXPECT_EQ(At(play.Dump(), {"boosts", "coffinBuff"}).IsNull(), !c.granted);
    if (!c.granted) continue;
    const double left = Number(At(play.Dump(), {"boosts", "coffinBuff"}));
    EXPECT_NEAR(left, 180.0, 1.0);
    play.Run(2.0);
    EXPECT_NEAR(Number(At(play.Dump(), {"boosts", "coffinBuff"})), left - 2.0, 0.1);
  }
}

// The hat is bought once for good and survives a restart; a failed ad brings it back later.
TEST(BoostPlay, TheWitchHatIsKeptForGoodOrComesBackAfterAFailedAd) {
  for (const Case& c : {kCases[0], kCases[3]}) {
    SCOPED_TRACE(std::string(sdk::AdFillName(c.fill)));
    TempDir dir;
    StoreYard(dir);
    double slots = 0.0;
    {
      StagedPlay play(Device(dir, c.fill));
      play.Run(0.5);
      slots = Number(At(play.Dump(), {"player", "freeSlots"}));
      TakeOffer(play, kWitchHat);
      const JsonValue d = play.Dump();
      EXPECT_TRUE(Free(d));
      EXPECT_EQ(IsTrue(At(d, {"boosts", "witchHat"})), c.granted);
      EXPECT_EQ(Number(At(d, {"player", "freeSlots"})), slots + (c.granted ? 2 : 0));
      play.Run(kPickupDelay + 1.0);
      EXPECT_EQ(Standing(play.Dump(), kWitchHat), !c.granted);
      play.Game().Quit();
    }
    StagedPlay again(Device(dir, c.fill));
    again.Run(1.0);
    const JsonValue d = again.Dump();
    EXPECT_EQ(IsTrue(At(d, {"boosts", "witchHat"})), c.granted);
    EXPECT_EQ(Number(At(d, {"player", "freeSlots"})), slots + (c.granted ? 2 : 0));
  }
}

// With three belts the doctor waits; standing by him 2 s asks for an ad; its reward comes once,
// the next hearse pair brings 8 corpses, and he walks off.
TEST(DoctorPlay, TheRingAsksForAnAdAndTheRewardComesOnce) {
  TempDir dir;
  StoreYard(dir, true);
  StagedPlay play(Device(dir, sdk::AdFill::Fill));
  ASSERT_TRUE(play.UntilDump(
      "the doctor waits",
      [](const JsonValue& d) {
        return At(d, {"doctor", "state"}).IsString();
      },
      2.0));
  play.Do(R"({"walk_to": "m_Doktor_ADPos"})");
  ASSERT_TRUE(play.UntilDump(
      "the ring fills and asks for an ad",
      [](const JsonValue& d) {
        return At(d, {"doctor", "state"}).AsString() == "asking";
      },
      20.0));
  EXPECT_EQ(Number(At(play.Dump(), {"doctor", "fill"})), 0.0) << "the ring empties at the request";
  ASSERT_TRUE(play.UntilDump(
      "the reward",
      [](const JsonValue& d) {
        return IsTrue(At(d, {"record", "isCarryAI"}));
      },
      10.0));
  play.Run(6.0);  // the player still stands there: no second request
  JsonValue d = play.Dump();
  EXPECT_EQ(testing_support::EventCount(d, "ad_porter", "ad_scene", "Free_construction"), 1);
  ASSERT_TRUE(play.UntilDump(
      "the doctor walks off and leaves",
      [](const JsonValue& d) { return At(d, {"doctor"}).IsNull(); }, 60.0));
  ASSERT_TRUE(play.UntilDump(
      "a hearse with 8 corpses",
      [](const JsonValue& d) {
        const JsonValue& hearses = At(d, {"hearses"});
        for (std::size_t i = 0; hearses.IsArray() && i < hearses.AsArray().size(); ++i)
          if (Number(At(hearses.AsArray()[i], {"corpsesLeft"})) == 8) return true;
        return false;
      },
      30.0));
}

// Scene TWO bought on the world map and played, scene ONE again, both records intact.
TEST(WorldMapPlay, BuyingAndSwitchingScenesKeepsBothRecords) {
  TempDir dir;
  GameData one = testing_support::PlayedRecord();
  one.ConveyorBeltList[0] = true;
  one.CemeteryList[0] = true;
  one.currencyData.gold = 36000.0f;
  testing_support::StoreRecord(dir.Str(), SceneType::ONE, one);
  StagedPlay play(Device(dir, sdk::AdFill::Fill));
  play.Run(0.5);
  ASSERT_TRUE(IsTrue(At(play.Dump(), {"worldMap", "button"})));
  play.Do(R"({"click": "Panel_Game/m_WorldButton"})");
  play.Run(0.2);
  play.Do(R"({"click": "Panel_Game/m_WorldMap/m_Unlock"})");
  play.Run(0.2);
  JsonValue d = play.Dump();
  EXPECT_TRUE(IsTrue(At(d, {"worldMap", "bought"})));
  EXPECT_NEAR(Number(At(d, {"record", "currencyData", "gold"})), 1000.0, 0.01);
  EXPECT_EQ(testing_support::EventCount(d, "coin_spend", "coin_spend_value", "35000"), 1);
  play.Do(R"({"click": "Panel_Game/m_WorldMap/m_Unlock"})");  // a second purchase is refused
  play.Run(0.2);
  EXPECT_NEAR(Number(At(play.Dump(), {"record", "currencyData", "gold"})), 1000.0, 0.01);

  play.Do(R"({"click": "Panel_Game/m_WorldMap/m_Button_1"})");
  ASSERT_TRUE(play.UntilDump(
      "scene TWO",
      [](const JsonValue& d) {
        return At(d, {"scene"}).AsString() == "TWO" && At(d, {"gameState"}).AsString() == "INGAME";
      },
      5.0));
  play.Run(5.0);
  d = play.Dump();
  EXPECT_EQ(testing_support::EventCount(d, "level_pass", "level_mode", "2"), 1);

  play.Do(R"({"click": "Panel_Game/m_WorldButton"})");
  play.Run(0.2);
  play.Do(R"({"click": "Panel_Game/m_WorldMap/m_Button_0"})");
  ASSERT_TRUE(play.UntilDump(
      "scene ONE again",
      [](const JsonValue& d) {
        return At(d, {"scene"}).AsString() == "ONE" && At(d, {"gameState"}).AsString() == "INGAME";
      },
      5.0));
  d = play.Dump();
  EXPECT_TRUE(IsTrue(At(d, {"worldMap", "bought"})));
  EXPECT_NEAR(Number(At(d, {"record", "currencyData", "gold"})), 1000.0, 0.01)
      << "ONE's own record";
  EXPECT_TRUE(IsTrue(At(d, {"record", "ConveyorBeltList", "0"})));
  EXPECT_TRUE(At(d, {"settings", "Newdata"}).IsString()) << "leaving scene TWO saved its record";
}

}  // namespace
