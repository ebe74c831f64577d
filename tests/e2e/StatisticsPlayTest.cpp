// The statistics after a game played as a player would, on the real level, assets, store and
// navigation mesh: a stored game buys an incinerator, lays coffins into a plot and the
// incinerator and sees them buried, burnt and an urn handed to its family. The
// statistics in the state dump match what the world showed frame by frame (burials are the
// plots that finished a burial, cremations the incinerator's finished burns, families the
// game's own urn counter, money the wallet's own change), survive a quit and a restart, and
// `quietacres stats` prints them. A new game's first minute: the starting money, the first
// plot and its mission's award, to the coin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/StatisticsStore.h"
#include "economy/TaskManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "props/Money.h"
#include "support/RunProgram.h"
#include "support/StagedPlay.h"
#include "support/StoredGame.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::Number;
using testing_support::StagedPlay;

constexpr double kWalkLimit = 20.0;   // seconds of game time
constexpr double kChainLimit = 90.0;  // hearses, porters, a belt ride, a burial

const JsonValue& Member(const JsonValue& v, const char* key) {
  return testing_support::At(v, {key});
}
std::int64_t Int(const JsonValue& v) { return v.IsInt() ? v.AsInt() : -1; }
std::int64_t Carried(const JsonValue& d) { return Int(Member(Member(d, "player"), "coffins")); }

// What the world shows, looked at before every frame: a plot whose burial ends, an
// incinerator whose burn ends.
struct WorldWatch {
  std::int64_t burials = 0;
  std::int64_t cremations = 0;
  std::map<const GravePit*, bool> burying;
  std::map<const Incinerator*, bool> burning;

  void Look(const GameManager& gm) {
    for (const auto& [id, pit] : gm.GravePitDictionary) {
      if (burying[pit] && !pit->isBury) ++burials;
      burying[pit] = pit->isBury;
    }
    for (const Incinerator* furnace : gm.IncineratorList) {
      if (burning[furnace] && !furnace->isWork) ++cremations;
      burning[furnace] = furnace->isWork;
    }
  }
};

class StatisticsPlay : public ::testing::Test {
 protected:
  void Start() {
    play = std::make_unique<StagedPlay>(testing_support::GameOptions{
        .scene = SceneType::ONE, .newGame = false, .device = true, .dataDir = data.Str()});
  }
  GameManager& Gm() { return play->Game().Manager(); }
  // Every stage waits through Until, so the watch sees every frame.
  bool Until(const std::string& stage, const std::function<bool()>& done, double limit) {
    return play->Until(
        stage,
        [&] {
          watch.Look(Gm());
          return done();
        },
        limit);
  }
  bool UntilDump(const std::string& stage, const std::function<bool(const JsonValue&)>& done,
                 double limit) {
    return Until(
        stage, [&] { return done(play->Dump()); }, limit);
  }
  // The first belt with coffins on its pile, or null.
  ConveyorBelt* PiledBelt() {
    for (ConveyorBelt* belt : Gm().ConveyorBeltsList)
      if (!belt->coffinController->CoffinStack.empty()) return belt;
    return nullptr;
  }
  // Lays the coffins the player carries (taking them up from a belt's pile first when there
  // are none) into queue, until the player's hands are empty or the queue is full; how many
  // it laid.
  std::int64_t LayInto(CoffinQueue& queue) {
    if (Carried(play->Dump()) == 0) {
      EXPECT_TRUE(Until(
          "coffins on a belt's pile", [&] { return PiledBelt(); }, kChainLimit));
      if (ConveyorBelt* belt = PiledBelt()) play->WalkInto(belt->coffinController->gameObject());
      EXPECT_TRUE(UntilDump(
          "coffins taken", [](const JsonValue& d) { return Carried(d) > 0; }, kWalkLimit));
    }
    const std::int64_t carried = Carried(play->Dump());
    play->WalkInto(queue.gameObject());
    EXPECT_TRUE(UntilDump(
        "coffins laid",
        [&](const JsonValue& d) {
          return Carried(d) == 0 || (queue.isMax && Carried(d) < carried);
        },
        kWalkLimit));
    return carried - Carried(play->Dump());
  }

  testing_support::TempDir data;
  std::unique_ptr<StagedPlay> play;
  WorldWatch watch;
};

TEST_F(StatisticsPlay, TheCountsMatchWhatThePlayerDidAndSurviveARestart) {
  // A stored game without statistics, as an older game left it.
  testing_support::StoreRecord(data.Str(), SceneType::ONE, testing_support::IncineratorPadRecord());
  Start();
  const float startGold = Gm().GetWallet().Gold();
  const int startFamilies = TaskManager::Instance->Counter(TaskManager::Ashes);
  JsonValue dump = play->Dump();
  EXPECT_EQ(Int(Member(Member(Member(dump, "statistics"), "one"), "burials")), 0);

  play->Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(UntilDump(
      "incinerator 0 bought",
      [](const JsonValue& d) { return Member(d, "incinerators").AsArray().size() == 1; },
      kWalkLimit));
  ASSERT_EQ(Gm().IncineratorList.size(), 1u);
  Incinerator& incinerator = *Gm().IncineratorList[0];
  GravePit& plot = **Gm().GravePitDictionary.Find(0);

  const double bought = play->Now();
  // Off the pad's spot; the mesh is built again round the incinerator.
  ASSERT_TRUE(Until(
      "a second after", [&] { return play->Now() >= bought + 1.0; }, 2.0));
  std::int64_t laid = 0;
  while (laid < 2) laid += LayInto(*incinerator.m_CoffinManager);
  while (Carried(play->Dump()) > 0 || laid < 4) laid += LayInto(*plot.m_GravePitCoffinManager);
  play->WalkTo(0.0f, 0.0f);
  ASSERT_TRUE(Until(
      "a burial and a cremation done, an urn handed to its family",
      [&] {
        return watch.burials > 0 && watch.cremations > 0 &&
               TaskManager::Instance->Counter(TaskManager::Ashes) > startFamilies;
      },
      kChainLimit))
      << "burials seen " << watch.burials << ", cremations seen " << watch.cremations
      << ", counted " << StatisticsStore::Text(Gm().Statistics().Counts());

  // The plot's pay collected.
  ASSERT_TRUE(UntilDump(
      "piles on the plot",
      [](const JsonValue& d) { return Int(Member(Member(d, "plots").AsArray()[0], "piles")) > 0; },
      kChainLimit));
  const engine::Vector3 pile = plot.MoneyList.front()->transform().Position();
  play->WalkTo(pile.x, pile.z);
  ASSERT_TRUE(Until(
      "the pay in the wallet", [&] { return Gm().GetWallet().Gold() > startGold - 1000.0f; },
      kWalkLimit));
  ASSERT_TRUE(Until(
      "no coin flying", [&] { return Gm().GetWallet().InFlight() == 0.0f; }, kWalkLimit));

  dump = play->Dump();
  const JsonValue& one = Member(Member(dump, "statistics"), "one");
  EXPECT_EQ(Int(Member(one, "coffinsLaid")), laid);
  EXPECT_EQ(Int(Member(one, "burials")), watch.burials);
  EXPECT_EQ(Int(Member(one, "cremations")), watch.cremations);
  EXPECT_EQ(Int(Member(one, "familiesServed")),
            TaskManager::Instance->Counter(TaskManager::Ashes) - startFamilies);
  // Every coin in or out went through the wallet.
  const double earned = Number(Member(one, "earned"));
  const double spent = Number(Member(one, "spent"));
  EXPECT_NEAR(earned - spent, Gm().GetWallet().Gold() - startGold, 0.01);
  EXPECT_GE(spent, 1.0);  // the incinerator
  EXPECT_GT(earned, 0.0);
  EXPECT_GT(Number(Member(one, "bestPerMinute")), 0.0);
  EXPECT_LE(Number(Member(one, "bestPerMinute")), earned);
  EXPECT_NEAR(Number(Member(one, "playSeconds")), Number(Member(dump, "gameTime")), 0.1);
  const JsonValue& total = Member(Member(dump, "statistics"), "total");
  EXPECT_EQ(Int(Member(total, "burials")), watch.burials);
  EXPECT_EQ(Int(Member(Member(Member(dump, "statistics"), "two"), "burials")), 0);
  const std::string burials = std::to_string(watch.burials);
  const StatisticsCounts before = Gm().Statistics().Counts();

  play.reset();  // the app quits (it saves) in the middle of the chain
  Start();
  EXPECT_EQ(Gm().Statistics().Counts(), before);
  play.reset();

  testing_support::ProgramResult shown = testing_support::RunProgram(
      testing_support::GameBinary(), {"stats", "--data-dir", data.Str()});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("Burials"), std::string::npos) << shown.out;
  const std::size_t row = shown.out.find("Burials");
  const std::string line = shown.out.substr(row, shown.out.find('\n', row) - row);
  EXPECT_NE(line.find(" " + burials + " "), std::string::npos) << line;
}

TEST(StatisticsFirstMinute, TheStartingMoneyTheFirstPlotAndItsMissionAreCountedToTheCoin) {
  StagedPlay play({.scene = SceneType::ONE, .newGame = true, .device = true});
  auto gold = [](const JsonValue& d) {
    return Member(Member(Member(d, "panel"), "Panel_Game/TopBar/Gold_Text"), "text");
  };
  play.Do(R"({"walk_to": "NewbieMoneypos"})");
  ASSERT_TRUE(play.UntilDump(
      "the starting piles collected",
      [&](const JsonValue& d) { return gold(d).IsString() && gold(d).AsString() == "$260"; },
      kWalkLimit));
  play.Do(R"({"walk_to": "m_TombstonePos[0]"})");
  ASSERT_TRUE(play.UntilDump(
      "cemetery 0 built",
      [](const JsonValue& d) {
        const JsonValue& built = Member(Member(d, "record"), "CemeteryList");
        return built.IsArray() && built.AsArray()[0].AsBool();
      },
      kWalkLimit));
  play.Do(R"({"click": "Panel_Game/TaskButton_Transform/TaskButton"})");
  ASSERT_TRUE(play.UntilDump(
      "the task list open",
      [](const JsonValue& d) {
        const JsonValue& shown =
            Member(Member(Member(d, "panel"), "Panel_Game/TaskListPanel"), "shown");
        return shown.IsBool() && shown.AsBool();
      },
      1.0));
  play.Do(R"({"click": "Panel_Game/TaskListPanel/Task_Transform/TaskItem/M_Button"})");
  ASSERT_TRUE(play.UntilDump(
      "the award in the wallet",
      [&](const JsonValue& d) { return gold(d).IsString() && gold(d).AsString() == "$210"; }, 3.0));
  const JsonValue dump = play.Dump();
  ASSERT_LT(Number(Member(dump, "gameTime")), 60.0);  // all of it in the first minute
  const JsonValue& one = Member(Member(dump, "statistics"), "one");
  EXPECT_DOUBLE_EQ(Number(Member(one, "earned")), 310.0);
  EXPECT_NEAR(Number(Member(one, "spent")), 100.0, 0.01);  // paid in many small steps
  EXPECT_DOUBLE_EQ(Number(Member(one, "bestPerMinute")), 310.0);
  EXPECT_EQ(Int(Member(one, "missionsClaimed")), 1);
  EXPECT_EQ(Int(Member(one, "burials")), 0);
}

}  // namespace
