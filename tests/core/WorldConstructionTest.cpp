/*
 * Starts headless games, new or stored, and checks the yard they build: open pads, grass, belts in
 * the navigation mesh, offline reward, starting money and hearses. Purchases go through the pads
 * in the manager's UnlockDictionary, whose contents are compared before and after as sets of kind
 * and id. Tests of a stored game run twice over one temporary directory: a first game is changed
 * and quit, then a second is started with newGame false. The stored record needs belt 0 built, or
 * the second start would begin the game again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/YardAnchors.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StartOnYard;
using Opened = std::set<std::pair<EventType, int>>;

// Being a set, the result ignores the order of the pads, and two pads of the same kind and id
// would count as one.
Opened OpenPads(GameManager& gm) {
  Opened open;
  for (auto& [id, pad] : gm.UnlockDictionary) open.insert({pad->eventType, pad->otherId});
  return open;
}

// Completes the open pad of that kind and thing as a full payment would.
void Buy(GameManager& gm, EventType kind, int otherId) {
  for (auto& [id, pad] : gm.UnlockDictionary)
    if (pad->eventType == kind && pad->otherId == otherId) {
      // Completing a pad takes it out of UnlockDictionary and may add others, so the loop has to
      // be left at once; going on would use an iterator into a changed container.
      pad->FillUnlock(1.0f);
      return;
    }
  // Not fatal: the test runs on, and its later expectations show what the missed purchase left
  // undone.
  ADD_FAILURE() << "no open pad " << static_cast<int>(kind) << " " << otherId;
}

// Counts by ActiveInHierarchy, so an object that is itself on but sits under a switched-off parent
// is left out.
int ActiveNamed(engine::Engine& e, const char* name) {
  int count = 0;
  for (const auto& object : e.GetWorld().Objects())
    if (object->Name() == name && object->ActiveInHierarchy()) ++count;
  return count;
}

TEST(WorldConstruction, ANewGameOpensTheFirstPlotAndBeltAndBuildsNothing) {
  auto game = StartOnYard();
  GameManager& gm = game->Manager();
  EXPECT_EQ(OpenPads(gm), (Opened{{EventType::BUYCEMETERY, 0}, {EventType::CONVEYORBELT, 0}}));
  EXPECT_TRUE(gm.ConveyorBeltsList.empty());
  EXPECT_TRUE(gm.randomNum.empty());
}

TEST(WorldConstruction, EachPurchaseOpensWhatTheChainSays) {
  auto game = StartOnYard();
  GameManager& gm = game->Manager();
  GameData& data = gm.Record();
  struct Step {
    EventType kind;
    int otherId;
    Opened opens;  // pads that are newly open after this purchase
  };
  // One game plays all steps in order, since each purchase needs a pad that an earlier one opened:
  // belt 1, for example, has no pad until the staff office is bought.
  const Step chain[] = {
      {EventType::CONVEYORBELT, 0, {}},
      {EventType::BUYCEMETERY,
       0,
       {{EventType::BUYCEMETERY, 1},
        {EventType::STAFFOFFICE, 0},
        {EventType::BOSSOFFICE, 0},
        {EventType::PIGGYBANK, 0}}},
      {EventType::STAFFOFFICE, 0, {{EventType::CONVEYORBELT, 1}}},
      {EventType::CONVEYORBELT, 1, {{EventType::CONVEYORBELT, 2}, {EventType::INCINERATOR, 0}}},
      {EventType::BUYCEMETERY,
       1,
       {{EventType::BUYCEMETERY, 2}, {EventType::BUYCEMETERY, 3}, {EventType::BUYCEMETERY, 4}}},
  };
  data.currencyData.gold = 100000.0f;
  for (const Step& step : chain) {
    Opened before = OpenPads(gm);
    // The bought pad is dropped from the earlier set, so if it were still open after the purchase
    // it would turn up in `added` and fail the step.
    before.erase({step.kind, step.otherId});
    Buy(gm, step.kind, step.otherId);
    Opened added;
    for (const auto& pad : OpenPads(gm))
      if (!before.contains(pad)) added.insert(pad);
    EXPECT_EQ(added, step.opens) << static_cast<int>(step.kind) << " " << step.otherId;
  }
  EXPECT_TRUE(data.ConveyorBeltList[1]);
  EXPECT_TRUE(data.staffOffice.isStaffOffice);
  EXPECT_FALSE(data.staffOfficePrice.has_value());
  // The entry comes with the opening of the incinerator's pad; the incinerator itself is not
  // bought in this chain.
  EXPECT_EQ(data.IncineratorList.size(), 1u);
  EXPECT_EQ(gm.randomNum, (std::vector<int>{0, 1}));
  ASSERT_EQ(gm.GrassList.size(), 14u);
  EXPECT_FALSE(gm.GrassList[0]->ActiveSelf());
  EXPECT_FALSE(gm.GrassList[1]->ActiveSelf());
  // Plot 2 has an open pad by now, but its grass stays until the plot is bought.
  EXPECT_TRUE(gm.GrassList[2]->ActiveSelf());
}

TEST(WorldConstruction, AHalfPaidPadIsReopenedWithItsProgressAndNotTwice) {
  testing_support::TempDir dir;
  {
    GameOptions options;
    options.dataDir = dir.Str();
    auto game = StartOnYard(options);
    // Past the first belt (a game quit before it starts over), plot 0 paid 40 of 100.
    GameData& data = game->Manager().Record();
    data.ConveyorBeltList[0] = true;
    data.ConveyorBeltPrice.erase(0);
    data.CemeteryPrice[0].price = 40.0f;
    game->Quit();
  }
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  auto game = StartOnYard(options);
  GameManager& gm = game->Manager();
  gm.UpdateAllUnlock();
  EXPECT_EQ(OpenPads(gm), (Opened{{EventType::BUYCEMETERY, 0}}));
  for (auto& [id, pad] : gm.UnlockDictionary)
    if (pad->eventType == EventType::BUYCEMETERY) {
      // 40 paid of 100 gives a fill of 0.4.
      EXPECT_NEAR(pad->Fill(), 0.4f, 1e-5);
    }
}

// Where walkers can stand in the middle of belt id's frame (false once the belt stands there).
bool WalkableAtBelt(engine::Engine& e, int id) {
  const engine::Vector3 at =
      PointManager::Instance->m_ConveyorBeltPoint[static_cast<std::size_t>(id)]->Position();
  engine::Vector3 onMesh;
  // The radius is kept small so that walkable ground beside a belt is not taken for its middle;
  // only the yes or no matters, and the point found is dropped.
  return e.GetNavigation().SamplePosition(at, 0.3f, onMesh);
}

TEST(WorldConstruction, WalkersGoRoundABeltFromTheFrameAfterItIsBuiltAndRoundStoredOnes) {
  testing_support::TempDir dir;
  {
    GameOptions options;
    options.dataDir = dir.Str();
    auto game = StartOnYard(options);
    // Shows the spot was walkable at first, so the later false can only come from the belt.
    ASSERT_TRUE(WalkableAtBelt(game->Engine(), 0));
    Buy(game->Manager(), EventType::CONVEYORBELT, 0);
    game->Frames(1);
    EXPECT_FALSE(WalkableAtBelt(game->Engine(), 0));
    // Belt 1 is not built, which proves that the mesh was cut at belt 0 alone and not lost as a
    // whole.
    EXPECT_TRUE(WalkableAtBelt(game->Engine(), 1));
    game->Quit();
  }
  // A stored belt stands before the first frame is over, after the scene's own mesh was built.
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  auto game = StartOnYard(options);
  EXPECT_FALSE(WalkableAtBelt(game->Engine(), 0));
}

TEST(OfflineRewards, PayThirtySixAMinuteForUpToTwoHoursEitherWayTheClockMoved) {
  struct Case {
    double minutes;
    float reward;
    const char* shown;
  };
  // At 36 a minute, 119 minutes give 4284, shown in thousands with two decimals. A clock set back
  // an hour counts as 60 minutes, 2160; 500 minutes are capped at 120, 4320. Half a minute pays
  // nothing and shows no panel.
  const Case cases[] = {{119, 4284.0f, "$4.28K"},
                        {-60, 2160.0f, "$2.16K"},
                        {1, 36.0f, "$36"},
                        {500, 4320.0f, "$4.32K"},
                        {0.5, 0.0f, nullptr}};
  const engine::LocalDateTime saved{2026, 12, 22, 9, 0, 0};
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    {
      GameOptions options;
      options.dataDir = dir.Str();
      options.clock = saved;
      auto game = StartOnYard(options);
      game->Manager().Record().ConveyorBeltList[0] = true;  // a game that is kept
      game->Quit();
    }
    GameOptions options;
    options.dataDir = dir.Str();
    options.newGame = false;
    options.clock = saved.AddSeconds(c.minutes * 60.0);
    auto game = StartOnYard(options);
    Panel_Game& panel = *UIManager::Instance->m_Panel_Game;
    // The wallet was stored empty, so the gold after the start is the reward alone, already paid
    // while the panel is still showing.
    EXPECT_FLOAT_EQ(game->Manager().Record().currencyData.gold, c.reward) << c.minutes;
    EXPECT_EQ(panel.BalancePanel->ActiveSelf(), c.shown != nullptr) << c.minutes;
    if (c.shown) {
      EXPECT_EQ(panel.panel_Gold_Text->Text(), c.shown) << c.minutes;
    }
  }
}

TEST(Tutorial, ANewGameInSceneTwoGetsTheMoneyNoLineAndHearsesAfterThreeSeconds) {
  GameOptions options;
  options.scene = SceneType::TWO;
  auto game = StartOnYard(options);
  GameManager& gm = game->Manager();
  EXPECT_EQ(ActiveNamed(game->Engine(), "Money"), 26);
  EXPECT_TRUE(gm.LineEffetList.empty());
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s mark; index then goes
  // up by two at once, as a run brings a pair of hearses.
  game->RunSeconds(2.9);
  EXPECT_EQ(gm.index, 0);
  game->RunSeconds(0.2);
  EXPECT_EQ(gm.index, 2);
}

TEST(Tutorial, ANewGameInSceneOneDrawsTheFirstLineAndStartsNoHearse) {
  auto game = StartOnYard();
  GameManager& gm = game->Manager();
  EXPECT_EQ(ActiveNamed(game->Engine(), "Money"), 26);
  ASSERT_EQ(gm.LineEffetList.size(), 1u);
  // Far beyond the 3 s after which scene TWO sends its first hearses, so a merely delayed start
  // would show here too.
  game->RunSeconds(20.0);
  EXPECT_EQ(gm.index, 0);
}

}  // namespace
