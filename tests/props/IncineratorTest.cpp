// The cremation line on the headless game and the real level: incinerators built as the world
// builder builds them, their coffin queues and urn shelves, the 2.3 s cremation on the real
// template, the urn carriers' trips on the real navigation mesh and the families they serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "props/CremationGame.h"

namespace {

using cremation_test::CremationGame;

// The queue: 16 places, the 16th sets the full marker and refuses more; last laid, first out.
TEST_F(CremationGame, TheQueueTakesSixteenLastInFirstOutAndShowsItsMarkerWhenFull) {
  Incinerator& incinerator = Build(0);
  Gm().IncineratorList.clear();  // nothing burns: the queue alone
  IncineratorCoffinManager& queue = *incinerator.m_CoffinManager;
  std::vector<Coffin*> carried = Coffins(17);
  Player().m_CharacterData.loadNum = 0;
  struct Step {
    int laid;
    bool full;
  };
  int laid = 0;
  for (const Step& step : {Step{1, false}, Step{15, false}, Step{16, true}}) {
    for (; laid < step.laid; ++laid)
      ASSERT_TRUE(queue.TakeOneFrom(carried, Player(), false)) << laid;
    EXPECT_EQ(queue.isMax, step.full) << step.laid;
    EXPECT_EQ(queue.max_Obj->ActiveSelf(), step.full) << step.laid;
  }
  EXPECT_FALSE(queue.TakeOneFrom(carried, Player(), false));  // full: the 17th stays carried
  EXPECT_EQ(carried.size(), 1u);
  EXPECT_EQ(Player().m_CharacterData.loadNum, 16);  // a slot freed per coffin laid

  // Two columns 0.8 apart, 0.5 up per pair.
  const engine::Vector3 anchor = queue.pos_Transform->Position();
  const engine::Vector3 s5 = queue.Slot(5);
  EXPECT_NEAR(s5.y - anchor.y, 1.0f, 1e-5f);
  EXPECT_NEAR(s5.z - anchor.z, -0.8f, 1e-5f);

  Coffin* top = queue.CoffinStack.back();
  EXPECT_EQ(queue.GetCoffin(), top);
  EXPECT_FALSE(queue.isMax);
  EXPECT_FALSE(queue.max_Obj->ActiveSelf());
}

// Three coffins: the last laid burns first; each urn stands on the shelf 2.3 s after its coffin
// was taken, the next coffin being taken at the next tick.
TEST_F(CremationGame, CremationsTakeTheLastCoffinFirstAndAnUrnStandsEvery2Point3Seconds) {
  Incinerator& incinerator = Build(0);
  StopFamilies();
  Figures().CineraryCasketCharacterList.back()->isMove = false;  // the carrier stays home
  std::vector<Coffin*> carried = Coffins(3);
  const std::vector<Coffin*> laid(carried.rbegin(), carried.rend());
  for (int i = 0; i < 3; ++i) incinerator.m_CoffinManager->AddCoffin(carried, Player(), false);

  CineraryCasketManager& shelf = *incinerator.m_CineraryCasketManager;
  std::vector<double> taken;
  std::vector<double> urns;
  std::vector<Coffin*> order;
  std::vector<Coffin*>& queue = incinerator.m_CoffinManager->CoffinStack;
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (Coffin* coffin : laid)
          if (std::find(queue.begin(), queue.end(), coffin) == queue.end() &&
              std::find(order.begin(), order.end(), coffin) == order.end()) {
            order.push_back(coffin);
            taken.push_back(Now());
          }
        if (shelf.CineraryCasketStack.size() > urns.size()) urns.push_back(Now());
        return urns.size() == 3;
      },
      10.0));
  EXPECT_EQ(order, (std::vector<Coffin*>{laid[2], laid[1], laid[0]}));
  ASSERT_EQ(taken.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(urns[i] - taken[i], 2.3, 0.05) << i;  // within a few frames
    if (i > 0) {
      EXPECT_NEAR(taken[i] - urns[i - 1], 0.0, 0.05) << i;
    }
  }
  EXPECT_FALSE(incinerator.isWork);
}

TEST(UrnShelfGrid, UrnsStandFourAcrossThreeDeepInLayersOfTwelve) {
  struct Case {
    int k;
    engine::Vector3 offset;
  };
  for (const Case& c :
       {Case{0, {0, 0, 0}}, Case{3, {-1.8f, 0, 0}}, Case{4, {0, 0, 0.6f}},
        Case{11, {-1.8f, 0, 1.2f}}, Case{12, {0, 0.7f, 0}}, Case{23, {-1.8f, 0.7f, 1.2f}}}) {
    const engine::Vector3 o = CineraryCasketManager::Slot(c.k);
    EXPECT_NEAR(o.x, c.offset.x, 1e-5f) << c.k;
    EXPECT_NEAR(o.y, c.offset.y, 1e-5f) << c.k;
    EXPECT_NEAR(o.z, c.offset.z, 1e-5f) << c.k;
  }
}

// At 24 urns the shelf is full and the incinerator takes no coffin however many wait; a carrier
// taking urns (23 or fewer left) lets it burn again.
TEST_F(CremationGame, AFullShelfStopsCremationAndTakingUrnsResumesIt) {
  Incinerator& incinerator = Build(0);
  StopFamilies();
  CineraryCasketCharacter& carrier = Carrier(0);
  carrier.isMove = false;
  CineraryCasketManager& shelf = *incinerator.m_CineraryCasketManager;
  struct Case {
    int urns;
    bool full;
  };
  int made = 0;
  for (const Case& c : {Case{23, false}, Case{24, true}}) {
    Fill(shelf, c.urns - made);
    made = c.urns;
    EXPECT_EQ(shelf.isMax, c.full) << c.urns;
    EXPECT_EQ(shelf.max_Obj->ActiveSelf(), c.full) << c.urns;
  }
  std::vector<Coffin*> carried = Coffins(2);
  for (int i = 0; i < 2; ++i) incinerator.m_CoffinManager->AddCoffin(carried, Player(), false);
  game->RunSeconds(3.0);
  EXPECT_FALSE(incinerator.isWork);
  EXPECT_EQ(incinerator.m_CoffinManager->CoffinStack.size(), 2u);

  carrier.m_CharacterData.loadNum = 1;  // room for one urn: 23 stay
  shelf.GetCineraryCasket(carrier);
  EXPECT_EQ(shelf.CineraryCasketStack.size(), 23u);
  EXPECT_FALSE(shelf.isMax);
  EXPECT_FALSE(shelf.max_Obj->ActiveSelf());
  game->Frames(1);
  EXPECT_TRUE(incinerator.isWork);
  EXPECT_EQ(incinerator.m_CoffinManager->CoffinStack.size(), 1u);
  // The 24th urn stops it again with one coffin still waiting.
  ASSERT_TRUE(game->RunUntil([&] { return shelf.isMax; }, 3.0));
  game->RunSeconds(1.0);
  EXPECT_FALSE(incinerator.isWork);
  EXPECT_EQ(incinerator.m_CoffinManager->CoffinStack.size(), 1u);
}

// A carrier with 6 free slots standing at a shelf takes min(6, urns) in one contact, stacked
// 0.7 apart, each urn flying 0.1 s; the player standing there takes nothing.
TEST_F(CremationGame, ACarrierLoadsAsManyUrnsAsItHasRoomForAndThePlayerTakesNone) {
  Incinerator& incinerator = Build(0);
  StopFamilies();
  CineraryCasketCharacter& carrier = Carrier(0);
  CineraryCasketManager& shelf = *incinerator.m_CineraryCasketManager;
  struct Case {
    int onShelf, loaded, left;
  };
  for (const Case& c : {Case{10, 6, 4}, Case{4, 4, 0}}) {
    while (!shelf.CineraryCasketStack.empty()) {
      shelf.CineraryCasketStack.back()->MyReset();
      shelf.CineraryCasketStack.pop_back();
    }
    while (CineraryCasket* urn = carrier.RemoveCineraryCasket()) urn->MyReset();
    Fill(shelf, c.onShelf);
    carrier.StopMove();  // as the shelf's volume does before it hands urns over
    shelf.GetCineraryCasket(carrier);
    EXPECT_EQ(static_cast<int>(carrier.CineraryCasketStack.size()), c.loaded) << c.onShelf;
    EXPECT_EQ(static_cast<int>(shelf.CineraryCasketStack.size()), c.left) << c.onShelf;
    EXPECT_EQ(carrier.m_CharacterData.loadNum, 6 - c.loaded) << c.onShelf;
    EXPECT_FALSE(carrier.isMove);
    game->RunSeconds(0.1 + 0.05);
    EXPECT_TRUE(carrier.isMove) << "the carrier walks on once its urns have landed";
    carrier.isMove = false;
    const engine::Vector3 anchor = carrier.m_CineraryCasketPos->Position();
    for (int k = 0; k < c.loaded; ++k) {
      const engine::Vector3 at =
          carrier.CineraryCasketStack[static_cast<std::size_t>(k)]->transform().Position();
      EXPECT_NEAR(at.y - anchor.y, 0.7f * static_cast<float>(k), 1e-3f) << k;
    }
  }

  Fill(shelf, 3);
  Player().transform().SetPosition(shelf.transform().Position());
  game->RunSeconds(0.5);
  EXPECT_EQ(shelf.CineraryCasketStack.size(), 3u);
}

// With urns only on incinerator 1's shelf both carriers walk there on the navigation mesh,
// load, walk home and stand ready holding urns (ready within the agent's stopping distance).
TEST_F(CremationGame, UrnsOnlyOnShelfOneSendBothCarriersThereAndHomeReady) {
  Build(0);
  Incinerator& second = Build(1);
  StopFamilies();
  game->Frames(2);  // the mesh is built again round the new incinerators
  CineraryCasketCharacter& first = Carrier(0);
  CineraryCasketCharacter& other = Carrier(1);
  ASSERT_TRUE(game->RunUntil([&] { return first.isReception && other.isReception; }, 5.0));
  Fill(*second.m_CineraryCasketManager, 10);
  game->Frames(1);
  EXPECT_EQ(first.m_CineraryCasketManager, second.m_CineraryCasketManager);
  EXPECT_EQ(other.m_CineraryCasketManager, second.m_CineraryCasketManager);
  ASSERT_TRUE(game->RunUntil(
      [&] { return first.CineraryCasketStack.size() + other.CineraryCasketStack.size() == 10; },
      60.0));
  for (CineraryCasketCharacter* carrier : {&first, &other}) {
    ASSERT_TRUE(game->RunUntil([&] { return carrier->isReception; }, 60.0)) << carrier->id;
    const engine::Vector3 home = carrier->m_TargetPoint->Position();
    const engine::Vector3 at = carrier->transform().Position();
    EXPECT_LT(std::hypot(at.x - home.x, at.z - home.z), 0.2f) << carrier->id;
    EXPECT_EQ(carrier->m_State, CharacterState::IDLE);
  }
}

}  // namespace
