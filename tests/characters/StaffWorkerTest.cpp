// Hired workers on the real level: their choice of belt and grave pit, the idle area, the
// hand-over at a belt's pile, and a stored staff that carries coffins to burial on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FigureGame.h"
#include "characters/StaffCharacter.h"
#include "core/GameFactory.h"
#include "core/PointManager.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Transform.h"
#include "props/Coffin.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "support/TempDir.h"

namespace {

using figures_test::FigureGame;
using testing_support::GameOptions;
using testing_support::TempDir;

// A stored game of scene ONE with belts 0 and 1, plots 0 to 2 and the staff office standing.
GameOptions StoredYard(const TempDir& dir, int staffLevel, bool office = true) {
  GameData record = figures_test::StoredRecord();
  record.oneGame = false;
  record.ConveyorBeltList = {true, true, false, false};
  record.CemeteryList[0] = record.CemeteryList[1] = record.CemeteryList[2] = true;
  record.staffOffice.isStaffOffice = office;
  record.staffOffice.aILoadLv = staffLevel;
  figures_test::StoreRecord(dir.Str(), SceneType::ONE, record);
  GameOptions options;
  options.newGame = false;
  options.dataDir = dir.Str();
  return options;
}

class StaffChoice : public ::testing::Test {
 protected:
  StaffChoice() : g(StoredYard(dir, 1)) {
    g.ClearMourners();
    g.Manager().CancelInvoke("CreateHearse");
    g.Seconds(3.5);  // both saved workers hired
  }

  StaffCharacter& Worker(int i) {
    return *g.Figures().StaffCharacterList.at(static_cast<std::size_t>(i));
  }
  ConveyorBelt& Belt(int id) {
    return *g.Manager().ConveyorBeltsList.at(static_cast<std::size_t>(id));
  }
  GravePit& Pit(int id) { return **g.Manager().GravePitDictionary.Find(id); }
  Coffin* NewCoffin() { return GameFactory::Instance().CreateProps<Coffin>("Coffin"); }
  void Pile(int belt, int coffins) {
    auto& pile = Belt(belt).coffinController->CoffinStack;
    while (static_cast<int>(pile.size()) < coffins) pile.push_back(NewCoffin());
    while (static_cast<int>(pile.size()) > coffins) pile.pop_back();
  }
  // A pit's state: burying or not, coffins in its queue, the queue full or not.
  void SetPit(int id, bool burying, int queued, bool full) {
    GravePit& pit = Pit(id);
    pit.isBury = burying;
    auto& queue = pit.m_GravePitCoffinManager->CoffinStack;
    queue.clear();
    for (int i = 0; i < queued; ++i) queue.push_back(NewCoffin());
    pit.m_GravePitCoffinManager->isMax = full;
  }

  TempDir dir;
  FigureGame g;
};

TEST_F(StaffChoice, AWorkerKeepsItsBeltWhileItHasCoffinsThenTakesTheFirstWithSome) {
  StaffCharacter& w = Worker(0);
  struct Case {
    const char* what;
    int pile0, pile1, target, chosen;
    bool found;
  };
  const Case cases[] = {
      {"both have coffins, target belt 1: kept", 3, 2, 1, 1, true},
      {"target belt 1 empty: belt 0", 3, 0, 1, 0, true},
      {"only belt 1 has coffins", 0, 4, 0, 1, true},
      {"no coffins anywhere: target left as it was", 0, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    Pile(0, c.pile0);
    Pile(1, c.pile1);
    w.targetConveyorBelt = &Belt(c.target);
    EXPECT_EQ(w.GetConveyorBelt(), c.found) << c.what;
    EXPECT_EQ(w.targetConveyorBelt, &Belt(c.chosen)) << c.what;
  }
}

TEST_F(StaffChoice, GravePitsAreTriedIdleFirstThenEmptyQueueThenNotFull) {
  StaffCharacter& w = Worker(0);
  struct PitState {
    bool burying;
    int queued;
    bool full;
  };
  struct Case {
    const char* what;
    PitState pits[3];
    int chosen;  // -1: none found, the target left as it was
  };
  const Case cases[] = {
      {"all idle: the first built", {{false, 0, false}, {false, 0, false}, {false, 0, false}}, 0},
      {"an idle one after busy ones", {{true, 2, false}, {true, 0, false}, {false, 0, false}}, 2},
      {"all burying, one empty queue", {{true, 3, false}, {true, 0, false}, {true, 1, false}}, 1},
      {"all burying and queued, one with room",
       {{true, 16, true}, {true, 16, true}, {true, 5, false}},
       2},
      {"all full", {{true, 16, true}, {true, 16, true}, {true, 16, true}}, -1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) SetPit(i, c.pits[i].burying, c.pits[i].queued, c.pits[i].full);
    w.targetGravePit = &Pit(1);
    EXPECT_EQ(w.GetGravePit(), c.chosen >= 0) << c.what;
    EXPECT_EQ(w.targetGravePit, &Pit(c.chosen >= 0 ? c.chosen : 1)) << c.what;
  }
  for (int i = 0; i < 3; ++i) SetPit(i, false, 0, false);
}

// Without incinerators both workers deliver to grave pits; an empty worker with coffins on a
// belt heads for that belt; a loaded worker nobody can take from waits in the idle area.
TEST_F(StaffChoice, TheDecisionOfEachFrame) {
  for (int i = 0; i < 3; ++i) SetPit(i, false, 0, false);
  Pile(0, 0);
  Pile(1, 2);
  StaffCharacter& w0 = Worker(0);
  StaffCharacter& w1 = Worker(1);
  g.Frames(1);
  EXPECT_EQ(w0.m_StaffAI, StaffAI::LOOKCOFFIN);
  EXPECT_EQ(w0.targetConveyorBelt, &Belt(1));

  Pile(1, 0);
  w1.CoffinStack.push_back(NewCoffin());
  g.Frames(1);
  EXPECT_EQ(w1.m_StaffAI, StaffAI::LOOKTOMBSTONE) << "worker 1 has no incinerator to prefer";
  EXPECT_EQ(w0.m_StaffAI, StaffAI::NULL_STATE);

  for (int i = 0; i < 3; ++i) SetPit(i, true, 16, true);
  g.Frames(1);
  EXPECT_EQ(w1.m_StaffAI, StaffAI::NULL_STATE) << "a load nobody can take waits with the worker";
  w1.CoffinStack.clear();
  for (int i = 0; i < 3; ++i) SetPit(i, false, 0, false);
}

// Nothing to do, far from the spawn point: the worker picks one spot on the ground within the
// idle area and keeps it, walks there and stands once inside 3 m.
TEST_F(StaffChoice, AnIdleWorkerWalksToOneGroundSpotNearTheSpawnPointAndStops) {
  Pile(0, 0);
  Pile(1, 0);
  StaffCharacter& w = Worker(0);
  const engine::Vector3 birth = PointManager::Instance->m_BirthPoint->Position();
  w.m_Agent->Warp(birth + engine::Vector3{10.0f, 0.0f, 0.0f});
  g.Frames(2);
  const engine::Vector3 spot = w.IdleSpot();
  EXPECT_NEAR(spot.y, birth.y, 1e-4f) << "on the ground, not in the air";
  EXPECT_LE(std::hypot(spot.x - birth.x, spot.z - birth.z), StaffCharacter::kIdleRadius);
  g.Frames(10);
  EXPECT_EQ(w.IdleSpot().x, spot.x) << "the spot is kept from frame to frame";
  EXPECT_EQ(w.IdleSpot().z, spot.z);
  EXPECT_EQ(w.m_State, CharacterState::RUN);

  g.Game().RunUntil([&] { return w.m_State == CharacterState::IDLE; }, 15.0);
  const engine::Vector3 at = w.transform().Position();
  EXPECT_EQ(w.m_State, CharacterState::IDLE);
  EXPECT_LE(std::hypot(at.x - birth.x, at.z - birth.z), StaffCharacter::kIdleRadius);
  EXPECT_TRUE(w.m_Agent->isStopped());
}

TEST_F(StaffChoice, AWorkerWithTwoSlotsTakesTwoOfFiveStackedHalfAMetreApart) {
  for (int i = 0; i < 3; ++i) SetPit(i, true, 16, true);  // nowhere to deliver: it stays loaded
  Pile(0, 5);
  Pile(1, 0);
  StaffCharacter& w = Worker(0);
  w.m_CharacterData.loadNum = 2;
  w.targetConveyorBelt = &Belt(0);
  g.Game().RunUntil([&] { return w.CoffinStack.size() == 2; }, 20.0);
  ASSERT_EQ(w.CoffinStack.size(), 2u);
  EXPECT_EQ(Belt(0).coffinController->CoffinStack.size(), 3u);
  EXPECT_EQ(w.m_CharacterData.loadNum, 0);
  g.Seconds(0.5);  // the flights land
  const engine::Vector3 anchor = w.m_CorpsePos->Position();
  EXPECT_NEAR(w.CoffinStack[0]->transform().Position().y - anchor.y, 0.0f, 0.05f);
  EXPECT_NEAR(w.CoffinStack[1]->transform().Position().y - anchor.y, 0.5f, 0.05f);
}

// A belt's pile serves only the worker whose target it is.
TEST_F(StaffChoice, APileGivesNothingToAWorkerThatTargetsAnotherBelt) {
  Pile(0, 4);
  Pile(1, 0);
  StaffCharacter& w = Worker(0);
  Belt(0).coffinController->AddAICoffin(w);  // the pile's own hand-over: it checks nothing
  ASSERT_EQ(w.CoffinStack.size(), 1u);
  w.CoffinStack.clear();
  w.m_CharacterData.loadNum = 1;
  Worker(1).isMove = false;
  w.isMove = false;  // stands where it is, targeting belt 1
  w.targetConveyorBelt = &Belt(1);
  w.m_Agent->Warp(Belt(0).m_CoffinPos1->Position());
  g.Seconds(1.0);
  EXPECT_TRUE(w.CoffinStack.empty());
}

// Hired before belt 0 and cemetery 0 stand: the worker does not crash, has no targets and
// waits in the idle area. (A stored game without belt 0 starts over, so the worker is hired
// into a new game here.)
TEST(StaffWithoutAYard, AWorkerWithNoBeltAndNoPlotWaits) {
  FigureGame g;
  g.Figures().CreateStaffCharacter();
  g.Seconds(8.0);
  ASSERT_EQ(g.Figures().StaffCharacterList.size(), 1u);
  StaffCharacter& w = *g.Figures().StaffCharacterList[0];
  EXPECT_EQ(w.targetConveyorBelt, nullptr);
  EXPECT_EQ(w.targetGravePit, nullptr);
  EXPECT_EQ(w.m_StaffAI, StaffAI::NULL_STATE);
}

// A stored game at staff-count level 2: three workers, made 3 s apart at the office, who then
// carry the porters' coffins to the plots with nobody touching the stick.
TEST(StoredStaff, ThreeWorkersAreHiredThreeSecondsApartAndBuryCoffinsOnTheirOwn) {
  TempDir dir;
  FigureGame g(StoredYard(dir, 2));
  std::vector<double> hired;
  const std::size_t before = g.Figures().StaffCharacterList.size();
  EXPECT_LE(before, 1u);
  while (g.Engine().GetTime().GameTime() < 8.0) {
    const std::size_t n = g.Figures().StaffCharacterList.size();
    g.Frames(1);
    if (g.Figures().StaffCharacterList.size() > n) hired.push_back(g.Engine().GetTime().GameTime());
  }
  ASSERT_EQ(g.Figures().StaffCharacterList.size(), 3u);
  if (before == 0) {
    ASSERT_EQ(hired.size(), 3u);
  }
  for (std::size_t i = 1; i < hired.size(); ++i)
    EXPECT_NEAR(hired[i] - hired[i - 1], 3.0, 0.05) << i;

  int buried = 0;
  g.Game().RunUntil(
      [&] {
        buried = 0;
        for (const auto& [slot, pit] : g.Manager().GravePitDictionary)
          buried += pit->isBury ? 1 : 0;
        return buried >= 2;
      },
      120.0);
  EXPECT_GE(buried, 2) << "the workers' coffins are being buried";
  EXPECT_TRUE(g.Player().CoffinStack.empty()) << "the player never carried one";
}

// With incinerators standing: worker 1 tries them first, the others grave pits first; an
// incinerator with an empty queue comes before one that only has room, and full ones are passed.
TEST(StaffIncinerators, WorkerOnePrefersIncineratorsAndEmptyQueuesComeFirst) {
  TempDir dir;
  GameOptions options = StoredYard(dir, 1);
  {
    GameData record = figures_test::StoredRecord();
    record.oneGame = false;
    record.ConveyorBeltList = {true, true, false, false};
    record.CemeteryList[0] = true;
    record.staffOffice.isStaffOffice = true;
    record.staffOffice.aILoadLv = 1;
    record.IncineratorList.resize(2);
    record.IncineratorList[0].isUnlock = record.IncineratorList[1].isUnlock = true;
    figures_test::StoreRecord(dir.Str(), SceneType::ONE, record);
  }
  FigureGame g(options);
  g.ClearMourners();
  g.Manager().CancelInvoke("CreateHearse");
  g.Seconds(3.5);
  auto& staff = g.Figures().StaffCharacterList;
  ASSERT_EQ(staff.size(), 2u);
  auto& incinerators = g.Manager().IncineratorList;
  ASSERT_EQ(incinerators.size(), 2u);
  IncineratorCoffinManager& q0 = *incinerators[0]->m_CoffinManager;
  IncineratorCoffinManager& q1 = *incinerators[1]->m_CoffinManager;
  Coffin* coffin = GameFactory::Instance().CreateProps<Coffin>("Coffin");
  struct Case {
    const char* what;
    int queued0;
    bool full0;
    int queued1;
    bool full1;
    IncineratorCoffinManager* chosen;
  };
  const Case cases[] = {
      {"both empty: the first", 0, false, 0, false, &q0},
      {"the first has coffins, the second is empty", 3, false, 0, false, &q1},
      {"both have coffins: the first with room", 3, false, 5, false, &q0},
      {"the first full", 16, true, 5, false, &q1},
      {"both full: none", 16, true, 16, true, nullptr},
  };
  for (const Case& c : cases) {
    q0.CoffinStack.assign(static_cast<std::size_t>(c.queued0), coffin);
    q0.isMax = c.full0;
    q1.CoffinStack.assign(static_cast<std::size_t>(c.queued1), coffin);
    q1.isMax = c.full1;
    StaffCharacter& w = *staff[0];
    EXPECT_EQ(w.GetIncinerator(), c.chosen != nullptr) << c.what;
    EXPECT_EQ(w.m_IncineratorCoffinManager, c.chosen) << c.what;
  }
  q0.CoffinStack.clear();
  q0.isMax = false;
  q1.CoffinStack.clear();
  q1.isMax = false;

  // Loaded, with plot 0 idle and both incinerators empty: worker 1 heads for an incinerator,
  // worker 0 for the plot.
  for (StaffCharacter* w : staff) w->CoffinStack.push_back(coffin);
  g.Frames(1);
  EXPECT_EQ(staff[1]->m_StaffAI, StaffAI::LOOKTINCINERATOR);
  EXPECT_EQ(staff[0]->m_StaffAI, StaffAI::LOOKTOMBSTONE);
  for (StaffCharacter* w : staff) w->CoffinStack.clear();
}

}  // namespace
