// Hearses on car path 1: the forward ray that keeps a hearse behind the one ahead, parking at
// point 3 and the porters it calls out 3 s apart, the porters it serves and takes back in.
#include <cmath>

#include "ChainYard.h"

namespace chain_test {
namespace {

class HearseTest : public ChainYard {
 protected:
  void Park(Hearse& hearse) {
    ASSERT_TRUE(game.RunUntil([&] { return hearse.isDischarge; }, 20.0));
  }
};

TEST_F(HearseTest, StopsBehindAHearseWhileItsRaySeesItAndDrivesOnWhenClear) {
  Hearse& ahead = NewHearse(Cargo(3, 6));
  ahead.transform().SetPosition({-18.0f, 0.0f, kLane});
  ahead.isDischarge = true;  // standing still on the lane
  Hearse& behind = NewHearse(Cargo(3, 6));

  ASSERT_TRUE(game.RunUntil([&] { return !behind.isMove; }, 5.0));
  const engine::Vector3 stopped = behind.transform().Position();
  game.RunSeconds(2.0);
  EXPECT_EQ(behind.transform().Position(), stopped);
  // The ray's origin ahead of the centre, the ray's 1.5 m, the car ahead's volume behind it.
  const float rayStart = behind.m_RayPos->LocalPosition().z;
  const float volumeHalf = ahead.gameObject().GetComponent<engine::BoxCollider>()->Size().z / 2;
  const float gap = ahead.transform().Position().x - stopped.x;
  // It stops on the first frame its ray reaches the volume: at most a frame's drive (0.15 m at
  // 9 m/s) closer, never farther.
  EXPECT_LE(gap, rayStart + 1.5f + volumeHalf + 1e-3f);
  EXPECT_GE(gap, rayStart + 1.5f + volumeHalf - 0.3f);

  ahead.transform().SetPosition({60.0f, 0.0f, 40.0f});
  game.RunSeconds(0.5);
  EXPECT_TRUE(behind.isMove);
  EXPECT_GT(behind.transform().Position().x, stopped.x + 1.0f);
}

TEST_F(HearseTest, AMovingHearseDrivesPastAnythingThatIsNotAHearse) {
  Hearse& hearse = NewHearse(Cargo(3, 6));
  engine::GameObject& crate = engine::GameObject::Create("Crate");
  crate.transform().SetPosition({-20.0f, 1.0f, kLane});
  crate.AddComponent<engine::BoxCollider>();
  Park(hearse);
  EXPECT_TRUE(hearse.isMove);
}

TEST_F(HearseTest, ParksAtPointThreeAndCallsItsPortersThreeSecondsApart) {
  Hearse& hearse = NewHearse(Cargo(3, 6));
  Park(hearse);
  EXPECT_NEAR(hearse.transform().Position().x, carPath[3]->Position().x, hearse.JudgeDistance);
  EXPECT_EQ(hearse.index, 4);
  const double parked = Now();

  std::vector<double> born;
  game.RunUntil(
      [&] {
        while (born.size() < Porters().size()) born.push_back(Now() - parked);
        return born.size() == 3u;
      },
      8.0);
  ASSERT_EQ(born.size(), 3u);
  EXPECT_NEAR(born[0], 0.0, 0.05);
  EXPECT_NEAR(born[1], 3.0, 0.05);
  EXPECT_NEAR(born[2], 6.0, 0.05);
  for (AICharacter* porter : Porters()) {
    EXPECT_EQ(porter->hearseId, hearse.id);
    EXPECT_NEAR(engine::Vector3::Distance(porter->transform().Position(), kBirth), 0.0f, 1e-4f);
  }
  // Still parked: nobody has come back in.
  game.RunSeconds(2.0);
  EXPECT_TRUE(hearse.isDischarge);
}

TEST_F(HearseTest, HandsOutNoCorpseWhileNoBeltTakesCoffins) {
  Hearse& hearse = NewHearse(Cargo(1, 1));
  Park(hearse);
  game.RunSeconds(1.0);
  ASSERT_EQ(Porters().size(), 1u);
  EXPECT_EQ(Porters()[0]->m_CharacterData.loadNum, 1);
  EXPECT_EQ(hearse.goodsNum, 1);
}

TEST_F(HearseTest, TakesPortersBackOnceTheCargoIsGoneAndTurnsThePairsRayOff) {
  // No route: a porter given a corpse stays where it stands, back in the volume at once.
  Gm().randomNum.push_back(0);
  auto shared = Cargo(2, 1);
  Hearse& hearse = NewHearse(shared);
  Park(hearse);
  ASSERT_TRUE(game.RunUntil([&] { return hearse.goodsNum == 0; }, 1.0));
  AICharacter* first = Porters()[0];
  EXPECT_EQ(first->m_CharacterData.loadNum, 0);
  // The corpse flight is 0.3 s; the belt would free the slot. Free it here.
  first->UninstallProps();
  ASSERT_TRUE(game.RunUntil([&] { return hearse.peopleNum == 2; }, 5.0));
  EXPECT_TRUE(Porters().empty());
  EXPECT_FALSE(hearse.isGoods);
  EXPECT_FALSE(hearse.isDischarge);
  EXPECT_EQ(shared->distance, 0.0f);
  // It drives on to the end of its path and leaves.
  ASSERT_TRUE(game.RunUntil([&] { return Gm().HearsesList.empty(); }, 10.0));
  EXPECT_FALSE(hearse.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace chain_test
