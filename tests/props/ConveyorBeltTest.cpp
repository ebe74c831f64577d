// The belt's pile: its two columns, the overflow that withdraws the belt from the porters'
// choice and the pick-up that returns it, and the player's pick-up of as many coffins as it
// has room for, 0.1 s apart.
#include <algorithm>

#include "ChainYard.h"
#include "platform/engine/Handheld.h"
#include "props/Coffin.h"

namespace chain_test {
namespace {

class ConveyorBeltTest : public ChainYard {
 protected:
  ConveyorBeltTest() : belt(Belt(0, {10.0f, 0.0f, 0.0f})), pile(*belt.coffinController) {}

  // n corpses have just finished their ride: n coffins set off along the belt.
  void Coffins(int n) {
    for (int i = 0; i < n; ++i) belt.CreateCoffin();
    game.RunSeconds(belt.MovingTime() + 0.5);
  }
  bool Accepting() {
    return std::find(Gm().randomNum.begin(), Gm().randomNum.end(), 0) != Gm().randomNum.end();
  }
  // The player standing in the pile's volume with this many free slots.
  PlayerCharacter& PlayerAtPile(int freeSlots) {
    PlayerCharacter& player = *Figures().Player();
    player.m_CharacterData.loadNum = freeSlots;
    player.transform().SetPosition(pile.transform().Position());
    return player;
  }
  void PlayerAway() { Figures().Player()->transform().SetPosition({-40.0f, 0.0f, 30.0f}); }

  ConveyorBelt& belt;
  CoffinController& pile;
};

TEST_F(ConveyorBeltTest, CoffinsRideTheBeltForItsMovingTime) {
  EXPECT_FLOAT_EQ(belt.MovingTime(), 3.0f);
  belt.CreateCoffin();
  game.RunSeconds(2.9);
  EXPECT_TRUE(pile.CoffinStack.empty());
  game.RunSeconds(0.2);
  EXPECT_EQ(pile.CoffinStack.size(), 1u);
}

struct SlotCase {
  int k;
  bool secondColumn;
  float height;
};

TEST_F(ConveyorBeltTest, PilesTwoColumnsOfEightTheNinthStartingTheSecondAtTheFoot) {
  PlayerAway();
  Coffins(16);
  ASSERT_EQ(pile.CoffinStack.size(), 16u);
  for (const SlotCase c : {SlotCase{0, false, 0.0f}, SlotCase{7, false, 3.5f},
                           SlotCase{8, true, 0.0f}, SlotCase{15, true, 3.5f}}) {
    SCOPED_TRACE(c.k);
    const engine::Transform& foot = c.secondColumn ? *belt.m_CoffinPos1 : *belt.m_CoffinPos;
    const engine::Transform& coffin = pile.CoffinStack[static_cast<std::size_t>(c.k)]->transform();
    EXPECT_EQ(coffin.Parent(), &foot);
    const engine::Vector3 expected = foot.Position() + engine::Vector3{0.0f, c.height, 0.0f};
    EXPECT_NEAR(engine::Vector3::Distance(coffin.Position(), expected), 0.0f, 1e-4f);
  }
}

TEST_F(ConveyorBeltTest, AFullPileDiscardsTheCoffinAndWithdrawsTheBeltUntilOneIsTaken) {
  PlayerAway();
  Coffins(16);
  ASSERT_TRUE(Accepting());
  ASSERT_FALSE(pile.max_Obj->ActiveSelf());

  Coffins(1);
  EXPECT_EQ(pile.CoffinStack.size(), 16u);
  EXPECT_FALSE(Accepting());
  EXPECT_TRUE(pile.max_Obj->ActiveSelf());

  PlayerAtPile(1);
  game.Frames(3);
  EXPECT_EQ(pile.CoffinStack.size(), 15u);
  EXPECT_TRUE(Accepting());
  EXPECT_FALSE(pile.max_Obj->ActiveSelf());
}

TEST_F(ConveyorBeltTest, ACarrierTakesAsManyAsItHasRoomForInOneStepLandingATenthApart) {
  PlayerAway();
  Coffins(10);
  std::vector<Coffin*> top(pile.CoffinStack.end() - 3, pile.CoffinStack.end());
  PlayerCharacter& player = PlayerAtPile(3);
  ASSERT_TRUE(game.RunUntil([&] { return pile.CoffinStack.size() < 10u; }, 1.0));

  EXPECT_EQ(pile.CoffinStack.size(), 7u);
  EXPECT_EQ(player.m_CharacterData.loadNum, 0);
  ASSERT_EQ(player.CoffinStack.size(), 3u);
  // The top of the pile goes first.
  EXPECT_EQ(player.CoffinStack[0], top[2]);
  EXPECT_EQ(player.CoffinStack[2], top[0]);

  auto landed = [&](int n) {
    const engine::Transform& t = player.CoffinStack[static_cast<std::size_t>(n - 1)]->transform();
    return engine::Vector3::Distance(t.Position(), player.StackSlot(n)) < 1e-3f;
  };
  game.RunSeconds(0.12);  // past the first flight (0.1 s), short of the third (0.3 s)
  EXPECT_TRUE(landed(1));
  EXPECT_FALSE(landed(3));
  game.RunSeconds(0.25);
  EXPECT_TRUE(landed(2));
  EXPECT_TRUE(landed(3));
  const engine::Vector3 local = player.CoffinStack[2]->transform().LocalPosition();
  EXPECT_FLOAT_EQ(local.x, 0.0f);
  EXPECT_FLOAT_EQ(local.z, 0.0f);
}

TEST_F(ConveyorBeltTest, ThePlayerEnteringVibratesOnlyWithRoomAndCoffinsToTake) {
  PlayerAway();
  Coffins(2);
  struct Case {
    int freeSlots;
    bool emptyPile;
    int buzzes;
  };
  for (const Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{2, true, 0}}) {
    SCOPED_TRACE(c.freeSlots);
    if (c.emptyPile) pile.CoffinStack.clear();
    game.Frames(3);
    engine::Handheld::ResetCount();
    PlayerAtPile(c.freeSlots);
    game.Frames(3);
    EXPECT_EQ(engine::Handheld::VibrationCount(), c.buzzes);
    PlayerAway();
  }
}

}  // namespace
}  // namespace chain_test
