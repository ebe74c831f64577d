// World construction and the start of a game at their edges: the incinerators' pads opened
// once each, the doctor's pad at start, the hearse runs after the porter ad, the starting
// piles' grid and the report of an offline reward.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/StoreAccess.h"
#include "core/GameManager.h"
#include "core/HearseData.h"
#include "core/PointManager.h"
#include "core/SaveKeys.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "props/Hearse.h"
#include "props/Money.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/YardAnchors.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StartOnYard;

// A game stored with the changes applied, started again (clock `away` seconds later). It
// stands on its first belt, or the start would begin it again.
std::unique_ptr<HeadlessGame> StoredGame(testing_support::TempDir& dir,
                                         const std::function<void(GameData&)>& change,
                                         GameOptions options = {}, double away = 0.0) {
  {
    GameOptions first = options;
    first.dataDir = dir.Str();
    auto game = StartOnYard(first);
    GameData& data = game->Manager().Record();
    data.ConveyorBeltList[0] = true;
    data.ConveyorBeltPrice.erase(0);
    change(data);
    game->Manager().Record().SaveData();
    game->Quit();
  }
  options.dataDir = dir.Str();
  options.newGame = false;
  if (options.clock) options.clock = options.clock->AddSeconds(away);
  auto game = StartOnYard(options);
  game->RunSeconds(0.5);  // the world is built once the game is in play
  return game;
}

int PadsOf(GameManager& gm, EventType kind, int otherId) {
  int n = 0;
  for (auto& [id, pad] : gm.UnlockDictionary)
    if (pad->eventType == kind && pad->otherId == otherId) ++n;
  return n;
}

int ActiveNamed(engine::Engine& e, const char* name) {
  int count = 0;
  for (const auto& object : e.GetWorld().Objects())
    if (object->Name() == name && object->ActiveInHierarchy()) ++count;
  return count;
}

// Belt 1 built opens the first incinerator's pad; belt 3 with that one incinerator entry
// opens the second's. Looking again never opens either twice.
TEST(WorldBuildEdges, EachIncineratorPadOpensOnceWhenItsBeltStands) {
  auto game = StartOnYard();
  GameManager& gm = game->Manager();
  GameData& data = gm.Record();
  data.ConveyorBeltList[3] = true;  // without the first incinerator's entry: nothing yet
  gm.UpdateAllUnlock();
  EXPECT_EQ(PadsOf(gm, EventType::INCINERATOR, 0) + PadsOf(gm, EventType::INCINERATOR, 1), 0);

  data.ConveyorBeltList[1] = true;
  for (int look = 0; look < 3; ++look) gm.UpdateAllUnlock();
  EXPECT_EQ(PadsOf(gm, EventType::INCINERATOR, 0), 1);
  EXPECT_EQ(PadsOf(gm, EventType::INCINERATOR, 1), 1);  // belt 3 stands, one entry now
  EXPECT_EQ(data.IncineratorList.size(), 2u);
  for (int look = 0; look < 3; ++look) gm.UpdateAllUnlock();
  EXPECT_EQ(PadsOf(gm, EventType::INCINERATOR, 0), 1);
  EXPECT_EQ(PadsOf(gm, EventType::INCINERATOR, 1), 1);
  EXPECT_EQ(data.IncineratorList.size(), 2u);
}

TEST(WorldBuildEdges, TheDoctorsPadStandsAtStartWithThreeBeltsUnlessThePorterAdWasBought) {
  struct Case {
    int belts;
    bool carryAI;
    int doctors;
  };
  for (const Case c : {Case{3, false, 1}, Case{4, false, 1}, Case{3, true, 0}, Case{2, false, 0}}) {
    testing_support::TempDir dir;
    auto game = StoredGame(dir, [&](GameData& d) {
      for (int b = 0; b < c.belts; ++b) d.ConveyorBeltList[static_cast<std::size_t>(b)] = true;
      d.isCarryAI = c.carryAI;
    });
    EXPECT_EQ(ActiveNamed(game->Engine(), "Doktor_AD"), c.doctors) << c.belts << " " << c.carryAI;
  }
}

TEST(WorldBuildEdges, AStoredGameHidesTheGrassOfEveryBuiltPlotOnly) {
  testing_support::TempDir dir;
  const std::set<int> built{0, 6, 13};
  auto game = StoredGame(dir, [&](GameData& d) {
    for (int id : built) d.CemeteryList[static_cast<std::size_t>(id)] = true;
  });
  const auto& grass = game->Manager().GrassList;
  ASSERT_EQ(grass.size(), 14u);
  for (int id = 0; id < 14; ++id)
    EXPECT_EQ(grass[static_cast<std::size_t>(id)]->ActiveSelf(), !built.contains(id)) << id;
}

// Both hearses of a run share one record; after the porter ad it brings 4 porters and 8
// corpses instead of 3 and 6.
TEST(WorldBuildEdges, HearseRunsAfterThePorterAdBringFourPortersAndEightCorpses) {
  for (const bool carryAI : {false, true}) {
    GameOptions options;
    options.scene = SceneType::TWO;
    auto game = StartOnYard(options);
    GameManager& gm = game->Manager();
    gm.CancelInvoke("CreateHearse");
    gm.Record().isCarryAI = carryAI;
    const std::size_t before = gm.HearsesList.size();
    gm.CreateHearse();
    ASSERT_EQ(gm.HearsesList.size(), before + 2);
    Hearse* a = gm.HearsesList[before];
    Hearse* b = gm.HearsesList[before + 1];
    EXPECT_EQ(a->hearseData, b->hearseData);
    EXPECT_EQ(a->hearseData->loadNum, carryAI ? 4 : 3);
    EXPECT_EQ(a->hearseData->cargoNum, carryAI ? 8 : 6);
    EXPECT_EQ(a->hearseData->speed, 9.0f);
  }
}

// 26 piles of 10 in stacks of five on a 2 x 3 grid beside the start, the sixth stack holding
// the last pile alone; the wallet itself starts empty.
TEST(WorldBuildEdges, TheStartingMoneyLiesInStacksOfFiveOnATwoByThreeGrid) {
  auto game = StartOnYard();
  EXPECT_EQ(game->Manager().Record().currencyData.gold, 0.0f);
  const engine::Transform& spot = *PointManager::Instance->NewbieMoneypos;
  std::multiset<std::tuple<int, int, int>> slots;  // in hundredths of a metre
  for (const auto& object : game->Engine().GetWorld().Objects()) {
    if (!object->ActiveInHierarchy() || !object->GetComponent<Money>()) continue;
    const engine::Vector3 local = spot.InverseTransformPoint(object->transform().Position());
    slots.insert({static_cast<int>(std::lround(local.x * 100)),
                  static_cast<int>(std::lround(local.y * 100)),
                  static_cast<int>(std::lround(local.z * 100))});
  }
  std::multiset<std::tuple<int, int, int>> expected;
  for (int i = 0; i < 26; ++i) expected.insert({-43 * ((i / 5) % 2), 15 * (i % 5), 69 * (i / 10)});
  EXPECT_EQ(slots, expected);
}

// The reward is reported as income with the last claimed task; nothing is reported for a
// game resumed within the minute.
TEST(WorldBuildEdges, AnOfflineRewardIsReportedAsIncomeWithTheLastTask) {
  struct Case {
    double minutes;
    const char* value;  // nullptr: no report
  };
  for (const Case c : {Case{119, "4284"}, Case{-60, "2160"}, Case{0, nullptr}}) {
    testing_support::TempDir dir;
    GameOptions options;
    options.device = true;
    auto game = StoredGame(
        dir,
        [](GameData& d) {
          d.ConveyorBeltList[0] = true;  // the device path keeps only games past the first belt
          engine::Engine::Current().Settings().SetString(SaveKeys::TaskName(SceneType::ONE),
                                                         "Bury 3 coffins");
        },
        options, c.minutes * 60.0);
    std::vector<engine::EventValues> gains;
    for (const auto& e : game->Services().Tracker().Sent())
      if (e.name == "coin_gain") gains.push_back(e.values);
    if (!c.value) {
      EXPECT_TRUE(gains.empty()) << c.minutes;
      continue;
    }
    ASSERT_EQ(gains.size(), 1u) << c.minutes;
    EXPECT_EQ(gains[0], (engine::EventValues{{"level_mission", "Bury 3 coffins"},
                                             {"coin_gain_value", c.value},
                                             {"coin_gain_source", "income"}}))
        << c.minutes;
  }
}

// The last save's time is unreadable (or gone): the stored game starts without a reward.
TEST(WorldBuildEdges, AnUnreadableSaveTimePaysNoOfflineReward) {
  for (const char* time : {"not a time", ""}) {
    testing_support::TempDir dir;
    {
      GameOptions first;
      first.dataDir = dir.Str();
      auto game = StartOnYard(first);
      game->Manager().Record().currencyData.gold = 50.0f;
      game->Manager().Record().ConveyorBeltList[0] = true;  // a game that is kept
      game->Quit();
    }
    {
      auto store = app::OpenSettingsStore(dir.Str()).store;
      store->SetString(SaveKeys::Time(SceneType::ONE), time);
      store->Flush();
    }
    GameOptions again;
    again.dataDir = dir.Str();
    again.newGame = false;
    again.clock = engine::LocalDateTime{2026, 12, 22, 11, 0, 0};
    auto game = StartOnYard(again);
    EXPECT_EQ(game->Manager().Record().currencyData.gold, 50.0f) << time;
  }
}

}  // namespace
