// Hearse porters: a corpse taken at the hearse, carried along the route of a belt that takes
// coffins, handed over in the belt's volume and made into a coffin after the belt's ride; the
// route's end; the porter that never gets a corpse.
#include "../props/ChainYard.h"
#include "props/Corpse.h"

namespace chain_test {
namespace {

class AICharacterTest : public ChainYard {
 protected:
  ConveyorBelt& BeltWithRoute(int b) { return ChainYard::BeltWithRoute(b, 10.0f, 12.0f); }
};

TEST_F(AICharacterTest, CarriesACorpseToTheBeltWhichMakesACoffinAfterItsRide) {
  ConveyorBelt& belt = BeltWithRoute(0);
  ParkedHearse(1, 1);
  ASSERT_TRUE(game.RunUntil([&] { return !Porters().empty(); }, 1.0));
  AICharacter& porter = *Porters()[0];
  ASSERT_TRUE(game.RunUntil([&] { return porter.m_corpse != nullptr; }, 1.0));
  // The slot is taken as the corpse starts flying, and the porter sets off.
  EXPECT_EQ(porter.m_CharacterData.loadNum, 0);
  EXPECT_FALSE(porter.isDischarge);
  Corpse* corpse = porter.m_corpse;
  game.RunSeconds(0.4);
  EXPECT_EQ(corpse->transform().Parent(), porter.m_CorpsePos);
  EXPECT_NEAR(
      engine::Vector3::Distance(corpse->transform().Position(), porter.m_CorpsePos->Position()),
      0.0f, 1e-4f);

  ASSERT_TRUE(game.RunUntil([&] { return porter.m_corpse == nullptr; }, 20.0));
  const double handedOver = Now();
  EXPECT_EQ(porter.m_CharacterData.loadNum, 1);
  EXPECT_EQ(porter.m_State, CharacterState::RUN);
  EXPECT_FALSE(porter.isDischarge);

  // 0.3 s arc and 3 s ride to the entry point, then the coffin's 3 s ride to the end.
  ASSERT_TRUE(game.RunUntil([&] { return !belt.coffinController->CoffinStack.empty(); }, 10.0));
  EXPECT_NEAR(Now() - handedOver, 0.3 + 3.0 + 3.0, 0.05);
  EXPECT_FALSE(corpse->gameObject().ActiveSelf());  // back in the pool

  // Back at the hearse with the cargo gone, the porter is taken back in (and its behaviour
  // goes with it).
  EXPECT_TRUE(game.RunUntil([&] { return Porters().empty(); }, 20.0));
}

TEST_F(AICharacterTest, TakesTheRouteOfTheOnlyBeltThatTakesCoffins) {
  BeltWithRoute(0);
  BeltWithRoute(1);
  BeltWithRoute(2);
  Gm().randomNum = {2};
  ParkedHearse(3, 6);
  ASSERT_TRUE(game.RunUntil([&] { return Porters().size() == 3u; }, 8.0));
  const auto& route = PathManager::Instance->CarryPanthList_1[2]->pathPoints;
  for (AICharacter* porter : Porters()) {
    ASSERT_TRUE(game.RunUntil([&] { return porter->m_corpse != nullptr; }, 1.0));
    EXPECT_EQ(porter->m_transforms, route);
    EXPECT_EQ(porter->nextPoint, route[1]);
  }
}

TEST_F(AICharacterTest, ARouteOfTwoPointsEndsAtPointOneWithTheIndexBackAtOne) {
  PorterRoute(0, {kBirth, {0.0f, 0.0f, -4.0f}});
  Belt(0, {10.0f, 0.0f, 0.0f});
  ParkedHearse(1, 1);
  ASSERT_TRUE(game.RunUntil([&] { return !Porters().empty() && Porters()[0]->m_corpse; }, 2.0));
  AICharacter& porter = *Porters()[0];
  ASSERT_TRUE(game.RunUntil([&] { return porter.isDischarge; }, 5.0));
  EXPECT_EQ(porter.index, 1);
  EXPECT_EQ(porter.nextPoint, porter.m_transforms[1]);
  EXPECT_EQ(porter.m_State, CharacterState::IDLE);
  EXPECT_NEAR(porter.transform().Position().z, -4.0f, 0.11f);
}

TEST_F(AICharacterTest, APorterNeverGivenACorpseStandsAtItsBirthPoint) {
  ParkedHearse(1, 1);  // no belt: no corpse
  game.RunSeconds(5.0);
  ASSERT_EQ(Porters().size(), 1u);
  EXPECT_TRUE(Porters()[0]->isDischarge);
  EXPECT_NEAR(engine::Vector3::Distance(Porters()[0]->transform().Position(), kBirth), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace chain_test

namespace chain_test {
namespace {

TEST_F(AICharacterTest, EachPorterIsMadeStandingAtItsSpawnPointUnderTheNextId) {
  engine::Transform* spawn = Marker("spawn", {3.0f, 0.0f, 4.0f});
  spawn->SetRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
  const int first = Figures().aiID;
  for (int k = 0; k < 2; ++k) {
    AICharacter* porter = Figures().CreateAICharacter(spawn, 7);
    ASSERT_NE(porter, nullptr);
    EXPECT_EQ(porter->id, first + k);
    EXPECT_EQ(porter->type, Character::kPathWalker);
    EXPECT_EQ(porter->hearseId, 7);
    EXPECT_EQ(porter->m_CharacterData.moveSpeed, 2.0f);
    EXPECT_EQ(porter->m_CharacterData.loadNum, 1);
    EXPECT_TRUE(porter->isDischarge);
    EXPECT_FALSE(porter->isMove);
    EXPECT_EQ(porter->transform().Position(), spawn->Position());
    EXPECT_EQ(*Figures().CharacterDictionary.Find(porter->id), porter);
  }
  EXPECT_EQ(Figures().aiID, first + 2);
}

}  // namespace
}  // namespace chain_test
