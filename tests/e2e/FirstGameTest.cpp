// A new player's first game in scene ONE, played through the real input path (the scenario
// runner's finger on the stick) on the real level, assets, store and navigation mesh, and
// checked on the real state dump at each stage: the starting money, the first belt and its
// tutorial hearse, the first coffins, the first plot, a whole burial, the plot's money and
// the end of the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Json.h"
#include "platform/engine/Transform.h"
#include "props/ConveyorBelt.h"
#include "support/StagedPlay.h"
#include "support/StoredGame.h"

namespace {

using engine::JsonValue;
using testing_support::At;
using testing_support::Pad;
using testing_support::Size;
using testing_support::StagedPlay;

// Game-time limits of the stages: generous, the walks and the chain take a few seconds each.
constexpr double kWalkLimit = 20.0;   // seconds
constexpr double kChainLimit = 60.0;  // seconds: a hearse pair, a belt ride, a burial
constexpr int kPadSteps = 120;        // physics steps that fill a paid pad
constexpr double kFrameSlack = 0.05;  // seconds: a timed step seen up to a few frames late
constexpr const char* kPileOfBelt0 =
    "GameManager/ConveyorBeltManager/ConveyorBelt/CoffinController";
constexpr const char* kQueueOfPlot0 = "GameManager/CemeteryManager/GravePit/Lv0/CoffinManager";

bool True(const JsonValue& v) { return v.IsBool() && v.AsBool(); }
std::string Text(const JsonValue& v) { return v.IsString() ? v.AsString() : "(not a text)"; }

std::string Gold(const JsonValue& dump) {
  return Text(At(dump, {"panel", "Panel_Game/TopBar/Gold_Text", "text"}));
}

std::int64_t Int(const JsonValue& v) { return v.IsInt() ? v.AsInt() : -1; }
std::int64_t Props(const JsonValue& dump, const char* key) { return Int(At(dump, {"props", key})); }
std::int64_t Carried(const JsonValue& dump) { return Int(At(dump, {"player", "coffins"})); }

const JsonValue& Plot0(const JsonValue& dump, const char* member) {
  return At(dump, {"plots", "0", member});
}

// The analytics events of that name, in order.
std::vector<const JsonValue*> Events(const JsonValue& dump, const std::string& name) {
  std::vector<const JsonValue*> found;
  const JsonValue& all = At(dump, {"analytics"});
  for (std::size_t i = 0; i < Size(all); ++i)
    if (all.AsArray()[i].Find("name")->AsString() == name) found.push_back(&all.AsArray()[i]);
  return found;
}

// A point [x, y, z] of the dump; far away when it is missing.
engine::Vector3 Point(const JsonValue& xyz) {
  if (Size(xyz) != 3) return {1e6f, 1e6f, 1e6f};
  const auto& a = xyz.AsArray();
  return {static_cast<float>(a[0].AsDouble()), static_cast<float>(a[1].AsDouble()),
          static_cast<float>(a[2].AsDouble())};
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

engine::Vector3 Marker(const engine::Transform* t) { return t ? t->Position() : engine::Vector3{}; }

const engine::Vector3 kRaise{0.0f, 1.0f, 0.0f};
const engine::Vector3 kCameraOffset{-7.6f, 15.0f, 7.6f};  // the camera's place from its target

class FirstGameTest : public ::testing::Test {
 protected:
  StagedPlay play{{.scene = SceneType::ONE, .newGame = true, .device = true}};

  double FixedTime() { return play.Game().Engine().GetTime().FixedTime(); }
  const PointManager& Points() { return *PointManager::Instance; }
  engine::Vector3 LinePos(std::size_t i) { return Marker(Points().m_LinePos.at(i)); }
  // The foot of belt 0's pile, where the tutorial's lines lead.
  engine::Vector3 BeltCoffins() {
    const GameManager& gm = play.Game().Manager();
    return gm.ConveyorBeltsList.empty() ? engine::Vector3{}
                                        : Marker(gm.ConveyorBeltsList[0]->m_CoffinPos);
  }

  // Walks onto the pad and stays until it is gone; checks it took kPadSteps physics steps of
  // payment with coins flying to it, and returns the dump after.
  JsonValue PayPad(const std::string& stage, const std::string& kind, int otherId,
                   const std::string& marker) {
    play.Do(R"({"walk_to": ")" + marker + R"("})");
    double firstPayment = -1.0;
    double done = -1.0;
    bool coinsFlying = false;
    play.UntilDump(
        stage,
        [&](const JsonValue& dump) {
          const JsonValue* pad = Pad(dump, kind, otherId);
          if (!pad) {
            done = FixedTime();
            return true;
          }
          if (firstPayment < 0.0 && pad->Find("paid")->AsDouble() > 0.0) firstPayment = FixedTime();
          if (firstPayment >= 0.0 && Props(dump, "Money") > 0) coinsFlying = true;
          return false;
        },
        kWalkLimit);
    EXPECT_GE(firstPayment, 0.0) << stage;
    const double steps = (done - firstPayment) / engine::EngineTime::kFixedStep + 1.0;
    EXPECT_EQ(std::lround(steps), kPadSteps) << stage;
    EXPECT_TRUE(coinsFlying) << stage << ": no coin flew to the pad";
    return play.Dump();
  }

 public:
  // The stages, in the order a new player meets them (the test runs them in turn).

  // The start: 26 loose piles, an empty wallet, the pads of belt 0 and cemetery 0, one guide
  // line from above the start point, and no hearse yet.
  void Start() {
    play.Game().Frames(1);
    const JsonValue dump = play.Dump();
    EXPECT_EQ(Props(dump, "Money"), 26);
    EXPECT_EQ(Gold(dump), "$0");
    EXPECT_EQ(Size(At(dump, {"pads"})), 2u);
    EXPECT_TRUE(Pad(dump, "CONVEYORBELT", 0));
    EXPECT_TRUE(Pad(dump, "BUYCEMETERY", 0));
    ASSERT_EQ(Size(At(dump, {"guideLines"})), 1u);
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "0", "from"})),
                       Marker(Points().m_BirthPoint) + kRaise),
              1e-4f);
    EXPECT_EQ(Size(At(dump, {"hearses"})), 0u);
    EXPECT_FALSE(True(At(dump, {"hearseTimer"})));
    EXPECT_EQ(Events(dump, "start_tutorial").size(), 1u);
  }

  void CollectTheStartingMoney() {
    play.Do(R"({"walk_to": "NewbieMoneypos"})");
    ASSERT_TRUE(play.UntilDump(
        "the 26 starting piles collected",
        [](const JsonValue& d) { return Gold(d) == "$260" && Props(d, "Money") == 0; },
        kWalkLimit));
  }

  // Buying the first belt brings the tutorial hearse: the camera follows it and the player
  // waits at the start point.
  void BuyTheFirstBelt() {
    const JsonValue dump =
        PayPad("the pad of belt 0 paid", "CONVEYORBELT", 0, "m_ConveyorBeltUIPoint[0]");
    EXPECT_EQ(Gold(dump), "$160");
    EXPECT_EQ(Props(dump, "ConveyorBelt"), 1);
    EXPECT_EQ(Size(At(dump, {"belts", "belts"})), 1u);
    EXPECT_TRUE(True(At(dump, {"record", "ConveyorBeltList", "0"})));
    ASSERT_EQ(Size(At(dump, {"hearses"})), 1u);
    EXPECT_EQ(Text(At(dump, {"camera", "follows"})), "GameManager/HearseManager/Hearse");
    EXPECT_FALSE(True(At(dump, {"player", "isMove"})));
    EXPECT_LT(Distance(Point(At(dump, {"player", "position"})), Marker(Points().m_BirthPoint)),
              0.01f);
    ASSERT_EQ(Size(At(dump, {"guideLines"})), 1u);  // now from the start to the belt's coffins
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "0", "from"})),
                       Marker(Points().m_BirthPoint) + kRaise),
              1e-4f);
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "0", "to"})), BeltCoffins() + kRaise), 1e-4f);
  }

  // The tutorial hearse parks with the camera on it, and its porter's corpse reaches the belt,
  // which gives the camera back to the player. Meanwhile the stick neither moves nor turns the
  // player.
  void WatchTheTutorialHearse() {
    JsonValue dump = play.Dump();
    const double yaw = At(dump, {"player", "yaw"}).AsDouble();
    play.Do(R"({"stick": 90})");
    play.Run(0.5);
    dump = play.Dump();
    EXPECT_TRUE(True(At(dump, {"panel", "Panel_Game/FloatingJoystick/Background", "shown"})));
    EXPECT_LT(Distance(Point(At(dump, {"player", "position"})), Marker(Points().m_BirthPoint)),
              0.01f);
    EXPECT_NEAR(At(dump, {"player", "yaw"}).AsDouble(), yaw, 0.01);
    play.Do(R"({"release": true})");
    ASSERT_TRUE(play.UntilDump(
        "the tutorial hearse parked",
        [](const JsonValue& d) {
          return True(At(d, {"hearses", "0", "parked"}));
        },
        kChainLimit));
    dump = play.Dump();
    EXPECT_EQ(Text(At(dump, {"camera", "follows"})), "GameManager/HearseManager/Hearse");
    EXPECT_FALSE(True(At(dump, {"player", "isMove"})));
    // The camera has gone over to the hearse's side of the yard.
    const engine::Vector3 camera = Point(At(dump, {"camera", "position"}));
    EXPECT_LT(Distance(camera, Point(At(dump, {"hearses", "0", "position"})) + kCameraOffset),
              Distance(camera, Point(At(dump, {"player", "position"})) + kCameraOffset));
    ASSERT_TRUE(play.UntilDump(
        "the first corpse handed to the belt",
        [](const JsonValue& d) {
          return True(At(d, {"player", "isMove"}));
        },
        kChainLimit));
    dump = play.Dump();
    EXPECT_EQ(Text(At(dump, {"camera", "follows"})), "CharacterManager/Boss");
    EXPECT_EQ(Props(dump, "Corpse"), 1);  // riding the belt
    EXPECT_FALSE(True(At(dump, {"hearseTimer"})));
    ASSERT_TRUE(play.UntilDump(
        "the first coffin on the belt's pile",
        [](const JsonValue& d) {
          return Int(At(d, {"belts", "belts", "0", "pile"})) == 1;
        },
        kChainLimit));
  }

  // The first coffin taken: the hearse timer starts and the guide lines lead to the first plot.
  void TakeTheFirstCoffin() {
    play.Do(std::string(R"({"walk_to": ")") + kPileOfBelt0 + R"("})");
    ASSERT_TRUE(play.UntilDump(
        "the first coffin taken", [](const JsonValue& d) { return Carried(d) == 1; }, kWalkLimit));
    const JsonValue dump = play.Dump();
    EXPECT_TRUE(True(At(dump, {"hearseTimer"})));
    EXPECT_EQ(Int(At(dump, {"belts", "belts", "0", "pile"})), 0);
    const JsonValue lines = At(dump, {"guideLines"});
    ASSERT_EQ(Size(lines), 3u);
    EXPECT_LT(Distance(Point(At(lines, {"0", "from"})), BeltCoffins() + kRaise), 1e-4f);
    EXPECT_LT(Distance(Point(At(lines, {"0", "to"})), LinePos(1) + kRaise), 1e-4f);
    EXPECT_LT(Distance(Point(At(lines, {"2", "to"})), LinePos(3)), 1e-4f);
    ASSERT_TRUE(play.UntilDump(
        "the first hearse pair on the road",
        [](const JsonValue& d) { return Size(At(d, {"hearses"})) == 3u; }, 4.0));
  }

  // The first plot, paid with the coffin on the player's back: the lines turn round.
  void BuyTheFirstPlot() {
    const JsonValue dump =
        PayPad("the pad of cemetery 0 paid", "BUYCEMETERY", 0, "m_TombstonePos[0]");
    EXPECT_EQ(Gold(dump), "$60");
    EXPECT_EQ(Props(dump, "GravePit"), 1);
    EXPECT_TRUE(Plot0(dump, "id").IsInt());
    EXPECT_TRUE(True(At(dump, {"record", "CemeteryList", "0"})));
    ASSERT_EQ(Size(At(dump, {"guideLines"})), 3u);
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "0", "from"})), LinePos(1) + kRaise), 1e-4f);
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "2", "from"})), LinePos(3)), 1e-4f);
  }

  // The coffin into grave pit 0 and its burial: the grave, the tombstone, the mourners from
  // the queue worshipping, then the plot's money piles.
  void BuryTheFirstCoffin() {
    play.Do(std::string(R"({"walk_to": ")") + kQueueOfPlot0 + R"("})");
    ASSERT_TRUE(play.UntilDump(
        "the first coffin laid in grave pit 0",
        [](const JsonValue& d) { return Carried(d) == 0 && True(Plot0(d, "burying")); },
        kWalkLimit));
    const double laid = play.Now();
    // Two seconds of digging, then the tombstone falls for half a second and calls its
    // mourners.
    ASSERT_TRUE(play.UntilDump(
        "the tombstone down and its mourners called",
        [](const JsonValue& d) {
          return Props(d, "Tombstone") == 1 && Int(At(d, {"mourners", "called"})) > 0;
        },
        kChainLimit));
    EXPECT_NEAR(play.Now() - laid, 2.5, kFrameSlack);
    const std::int64_t called = Int(At(play.Dump(), {"mourners", "called"}));
    EXPECT_LE(called, 3);
    ASSERT_TRUE(play.UntilDump(
        "the mourners worshipping",
        [called](const JsonValue& d) {
          return Int(At(d, {"mourners", "worshipping"})) == called;
        },
        kChainLimit));
    const double worship = play.Now();
    JsonValue dump = play.Dump();
    EXPECT_EQ(Int(Plot0(dump, "piles")), 0);  // paid only after the worship
    EXPECT_TRUE(True(Plot0(dump, "burying")));
    ASSERT_TRUE(play.UntilDump(
        "the burial paid out",
        [](const JsonValue& d) {
          return Plot0(d, "burying").IsBool() && !Plot0(d, "burying").AsBool();
        },
        kChainLimit));
    EXPECT_NEAR(play.Now() - worship, 6.5, kFrameSlack);
    dump = play.Dump();
    EXPECT_EQ(Int(Plot0(dump, "piles")), 6);  // gold level 0, no coffin boost
    EXPECT_EQ(Props(dump, "Tombstone"), 0);
    EXPECT_EQ(Int(At(dump, {"record", "MoneyDic", "0"})), 6);
    EXPECT_TRUE(Events(dump, "complete_tutorial").empty());
  }

  // The plot's piles: touching one brings them all; the wallet, "coin_gain" and the saved
  // record follow.
  void CollectThePlotsMoney() {
    const engine::Vector3 pile = Point(At(Plot0(play.Dump(), "pilePositions"), {"0"}));
    play.WalkTo(pile.x, pile.z);
    ASSERT_TRUE(play.UntilDump(
        "the plot's piles collected",
        [](const JsonValue& d) { return Gold(d) == "$120" && Props(d, "Money") == 0; },
        kWalkLimit));
    play.Run(1.0);
    const JsonValue dump = play.Dump();
    EXPECT_EQ(Int(Plot0(dump, "piles")), 0);
    const std::vector<const JsonValue*> gains = Events(dump, "coin_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(Text(At(*gains[0], {"values", "coin_gain_value"})), "60");
    EXPECT_EQ(Text(At(*gains[0], {"values", "coin_gain_source"})), "income");
    EXPECT_EQ(Int(At(dump, {"record", "MoneyDic", "0"})), 0);
    // The pads took their price in float slices of 100/120.
    EXPECT_NEAR(At(dump, {"record", "currencyData", "gold"}).AsDouble(), 120.0, 0.01);
  }

  // The next load turns the lines back toward the plot; the second coffin handed over ends the
  // tutorial: the lines go and "complete_tutorial" is sent.
  void EndTheTutorialWithTheSecondCoffin() {
    play.Do(std::string(R"({"walk_to": ")") + kPileOfBelt0 + R"("})");
    ASSERT_TRUE(play.UntilDump(
        "coffins of the hearse pair taken", [](const JsonValue& d) { return Carried(d) > 0; },
        kChainLimit));
    JsonValue dump = play.Dump();
    ASSERT_EQ(Size(At(dump, {"guideLines"})), 3u);
    EXPECT_LT(Distance(Point(At(dump, {"guideLines", "0", "from"})), BeltCoffins() + kRaise),
              1e-4f);
    play.Do(std::string(R"({"walk_to": ")") + kQueueOfPlot0 + R"("})");
    ASSERT_TRUE(play.UntilDump(
        "the second coffin laid",
        [](const JsonValue& d) { return !Events(d, "complete_tutorial").empty(); }, kWalkLimit));
    dump = play.Dump();
    EXPECT_EQ(Size(At(dump, {"guideLines"})), 0u);
    EXPECT_EQ(Events(dump, "complete_tutorial").size(), 1u);
    EXPECT_EQ(Props(dump, "LineEffet"), 0);
  }
};

TEST_F(FirstGameTest, ANewPlayerIsLedFromTheStartingMoneyThroughTheFirstBurialToItsPay) {
  using Stage = void (FirstGameTest::*)();
  for (Stage stage : {&FirstGameTest::Start, &FirstGameTest::CollectTheStartingMoney,
                      &FirstGameTest::BuyTheFirstBelt, &FirstGameTest::WatchTheTutorialHearse,
                      &FirstGameTest::TakeTheFirstCoffin, &FirstGameTest::BuyTheFirstPlot,
                      &FirstGameTest::BuryTheFirstCoffin, &FirstGameTest::CollectThePlotsMoney,
                      &FirstGameTest::EndTheTutorialWithTheSecondCoffin}) {
    (this->*stage)();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
