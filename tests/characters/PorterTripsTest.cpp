// Hearse porters over many trips: routes drawn among the belts whose piles take coffins,
// porters waiting at the hearse while every pile is full, a hearse with more porters than
// corpses, and porters that stand still outside play.
#include <algorithm>
#include <map>
#include <set>

#include "../props/ChainYard.h"
#include "platform/engine/Animator.h"
#include "props/Coffin.h"
#include "support/TempDir.h"

namespace chain_test {
namespace {

class PorterTrips : public ChainYard {
 protected:
  ConveyorBelt& BeltWithRoute(int b) { return ChainYard::BeltWithRoute(b, 6.0f, 8.0f); }
  // Which belt's route a porter took, by its route.
  static int BeltOf(const AICharacter& porter) {
    const auto& routes = PathManager::Instance->CarryPanthList_1;
    for (std::size_t b = 0; b < routes.size(); ++b)
      if (routes[b] && routes[b]->pathPoints == porter.m_transforms) return static_cast<int>(b);
    return -1;
  }
  // Runs for a while and counts the trips that set off, by belt.
  std::map<int, int> TripsOver(double seconds) {
    std::map<int, int> trips;
    std::map<int, bool> carrying;  // by porter id
    game.RunUntil(
        [&] {
          for (AICharacter* porter : Porters()) {
            const bool now = porter->m_corpse != nullptr;
            if (now && !carrying[porter->id]) ++trips[BeltOf(*porter)];
            carrying[porter->id] = now;
          }
          return false;
        },
        seconds);
    return trips;
  }
};

TEST_F(PorterTrips, DrawTheirRoutesAmongTheBeltsThatTakeCoffinsOnly) {
  BeltWithRoute(0);
  BeltWithRoute(1);
  BeltWithRoute(2);
  Gm().randomNum = {0, 2};  // belt 1's pile is full
  ParkedHearse(3, 30);
  const std::map<int, int> trips = TripsOver(60.0);
  EXPECT_GT(trips.count(0) ? trips.at(0) : 0, 0);
  EXPECT_GT(trips.count(2) ? trips.at(2) : 0, 0);
  EXPECT_EQ(trips.count(1), 0u);
  EXPECT_EQ(trips.count(-1), 0u);
}

// The only belt's pile overflows: porters back at the hearse wait there empty-handed, the
// hearse keeps its corpses; one coffin taken from the pile sends them off again.
TEST_F(PorterTrips, WaitAtTheHearseWhileThePileIsFullAndSetOffWhenACoffinIsTaken) {
  ConveyorBelt& belt = BeltWithRoute(0);
  PlayerCharacter& player = *Figures().Player();
  player.transform().SetPosition({-40.0f, 0.0f, 30.0f});
  for (int i = 0; i < 17; ++i) belt.CreateCoffin();  // one more than the pile holds
  game.RunSeconds(belt.MovingTime() + 0.5);
  ASSERT_TRUE(Gm().randomNum.empty());

  Hearse& hearse = ParkedHearse(2, 4);
  ASSERT_TRUE(game.RunUntil([&] { return Porters().size() == 2u; }, 8.0));
  game.RunSeconds(3.0);
  for (AICharacter* porter : Porters()) {
    EXPECT_TRUE(porter->isDischarge);
    EXPECT_EQ(porter->m_corpse, nullptr);
    EXPECT_EQ(porter->m_CharacterData.loadNum, 1);
  }
  EXPECT_EQ(hearse.goodsNum, 4);

  player.m_CharacterData.loadNum = 1;
  player.transform().SetPosition(belt.coffinController->transform().Position());
  ASSERT_TRUE(game.RunUntil([&] { return !Gm().randomNum.empty(); }, 1.0));
  EXPECT_TRUE(game.RunUntil([&] { return hearse.goodsNum == 2; }, 1.0));
  for (AICharacter* porter : Porters()) EXPECT_NE(porter->m_corpse, nullptr);
}

// Three porters for two corpses: two trips, one coffin each; every porter is taken back as
// it stands at the emptied hearse, and the hearse drives off.
TEST_F(PorterTrips, MorePortersThanCorpsesMakeOneTripPerCorpseAndAllGoBack) {
  ConveyorBelt& belt = BeltWithRoute(0);
  Figures().Player()->transform().SetPosition({-40.0f, 0.0f, 30.0f});
  ParkedHearse(3, 2);
  const std::map<int, int> trips = TripsOver(40.0);
  EXPECT_EQ(trips, (std::map<int, int>{{0, 2}}));
  EXPECT_EQ(belt.coffinController->CoffinStack.size(), 2u);
  EXPECT_TRUE(Porters().empty());
  EXPECT_TRUE(Gm().HearsesList.empty());
}

TEST_F(PorterTrips, StandStillWhileTheGameIsNotInPlay) {
  BeltWithRoute(0);
  ParkedHearse(1, 2);
  ASSERT_TRUE(game.RunUntil([&] { return !Porters().empty() && Porters()[0]->m_corpse; }, 2.0));
  AICharacter& porter = *Porters()[0];
  game.RunSeconds(0.5);
  const engine::Vector3 at = porter.transform().Position();
  Gm().SetM_GameState(GameState::ININIT);
  game.RunSeconds(2.0);
  EXPECT_EQ(porter.transform().Position(), at);
  Gm().SetM_GameState(GameState::INGAME);
  game.RunSeconds(0.5);
  EXPECT_GT(engine::Vector3::Distance(porter.transform().Position(), at), 0.5f);
}

}  // namespace
}  // namespace chain_test

namespace chain_test {
namespace {

// The real level: a stored game of scene TWO with belts 0 and 1 built. The hearse timer
// brings its pairs; each porter walks the route list of its own hearse's car path to a built
// belt, and every corpse it hands over there becomes a coffin on that belt's pile.
// A porter put away while walking, handed out again to stand at its hearse, stands: an object
// leaving the pool starts from its template's animation parameters.
TEST_F(PorterTrips, APorterMadeFromAPooledWalkerStartsStanding) {
  CharacterManager& figures = *CharacterManager::Instance;
  engine::Transform& spawn = GameManager::Instance->transform();
  AICharacter* walker = figures.CreateAICharacter(&spawn, 0);
  ASSERT_TRUE(walker && walker->m_Animator);
  walker->ToggleState(CharacterState::RUN);
  ASSERT_TRUE(walker->m_Animator->GetBool("Push"));
  engine::GameObject* object = &walker->gameObject();
  walker->CharacterDie();
  AICharacter* next = nullptr;
  for (int i = 0; i < 64 && (!next || &next->gameObject() != object); ++i)
    next = figures.CreateAICharacter(&spawn, 0);  // the pool hands its oldest out first
  ASSERT_EQ(&next->gameObject(), object);
  EXPECT_FALSE(next->m_Animator->GetBool("Push"));
}

TEST(PorterTripsOnTheLevel, EachHearsesPortersWalkTheirOwnPathsRoutesAndFeedTheBelts) {
  testing_support::TempDir dir;
  {
    testing_support::GameOptions first;
    first.scene = SceneType::TWO;
    first.dataDir = dir.Str();
    testing_support::HeadlessGame game(first);
    game.Frames(2);
    GameData& data = game.Manager().M_GameData();
    data.ConveyorBeltList[0] = true;
    data.ConveyorBeltList[1] = true;
    game.Quit();
  }
  testing_support::GameOptions options;
  options.scene = SceneType::TWO;
  options.dataDir = dir.Str();
  options.newGame = false;
  testing_support::HeadlessGame game(options);
  game.Frames(2);
  GameManager& gm = game.Manager();
  ASSERT_EQ(gm.ConveyorBeltsList.size(), 2u);
  CharacterManager::Instance->Player()->transform().SetPosition({-40.0f, 0.0f, 40.0f});

  std::set<std::pair<int, int>> seen;  // (hearse type, belt) of the trips set off
  int wrongRoutes = 0;
  std::map<int, bool> carrying;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        for (auto& [id, figure] : CharacterManager::Instance->CharacterDictionary) {
          auto* porter = dynamic_cast<AICharacter*>(figure);
          if (!porter) continue;
          const bool now = porter->m_corpse != nullptr;
          if (now && !carrying[porter->id]) {
            int type = -1;
            for (Hearse* h : gm.HearsesList)
              if (h->id == porter->hearseId) type = h->type;
            const auto& routes = type == 0 ? PathManager::Instance->CarryPanthList_1
                                           : PathManager::Instance->CarryPanthList_2;
            int belt = -1;
            for (int b : {0, 1})
              if (routes[static_cast<std::size_t>(b)]->pathPoints == porter->m_transforms) belt = b;
            if (belt < 0) ++wrongRoutes;
            seen.insert({type, belt});
          }
          carrying[porter->id] = now;
        }
        return gm.ConveyorBeltsList[0]->coffinController->CoffinStack.size() >= 2u &&
               gm.ConveyorBeltsList[1]->coffinController->CoffinStack.size() >= 2u;
      },
      120.0));
  EXPECT_EQ(wrongRoutes, 0);
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

}  // namespace
}  // namespace chain_test
