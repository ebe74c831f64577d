// The coffin's arc: a parabola over a straight line whose height uses the unclamped tween
// value, and a flight that lands exactly on its end with the local x and z zeroed.
#include <gtest/gtest.h>

#include "ChainYard.h"
#include "props/Coffin.h"

namespace chain_test {
namespace {

TEST(CoffinParabola, LiftsAStraightLineByFourHeightTimesTMinusTSquared) {
  const engine::Vector3 a{0.0f, 0.0f, 0.0f};
  const engine::Vector3 b{4.0f, 2.0f, 0.0f};
  struct Case {
    float height, t;
    engine::Vector3 expected;
  };
  for (const Case c :
       {Case{1.0f, 0.0f, {0.0f, 0.0f, 0.0f}}, Case{1.0f, 0.5f, {2.0f, 2.0f, 0.0f}},
        Case{1.0f, 1.0f, {4.0f, 2.0f, 0.0f}}, Case{0.0f, 0.25f, {1.0f, 0.5f, 0.0f}},
        // Past the end the line stops at b, but the height term goes negative.
        Case{1.0f, 1.5f, {4.0f, 2.0f - 3.0f, 0.0f}}, Case{2.0f, -0.5f, {0.0f, -6.0f, 0.0f}}}) {
    SCOPED_TRACE(c.t);
    const engine::Vector3 p = Coffin::Parabola(a, b, c.height, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
  }
}

class CoffinFlight : public ChainYard {};

TEST_F(CoffinFlight, AnArcOfAnyHeightEndsOnItsEndWithLocalXAndZZeroed) {
  for (int height : {0, 1}) {
    SCOPED_TRACE(height);
    engine::Transform* anchor = Marker("anchor", {3.0f, 1.0f, 2.0f});
    Coffin* coffin = GameFactory::Instance().CreateProps<Coffin>("Coffin");
    coffin->transform().SetPosition({0.0f, 0.0f, 0.0f});
    coffin->transform().SetParent(anchor);
    bool done = false;
    const engine::Vector3 end{3.0f, 1.5f, 2.0f};
    coffin->NewFlyToTheTarget(
        end, [&done] { done = true; }, height, 0.5f);
    ASSERT_TRUE(game.RunUntil([&] { return done; }, 1.0));
    EXPECT_NEAR(engine::Vector3::Distance(coffin->transform().Position(), end), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(coffin->transform().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(coffin->transform().LocalPosition().z, 0.0f);
    coffin->MyReset();
  }
}

TEST_F(CoffinFlight, StoppingACoffinStopsItsArcInTheAir) {
  Coffin* coffin = GameFactory::Instance().CreateProps<Coffin>("Coffin");
  coffin->transform().SetPosition({0.0f, 0.0f, 0.0f});
  bool done = false;
  coffin->NewFlyToTheTarget(
      {5.0f, 0.0f, 0.0f}, [&done] { done = true; }, 1, 0.5f);
  game.RunSeconds(0.1);
  coffin->StopTransform();
  const engine::Vector3 stopped = coffin->transform().Position();
  game.RunSeconds(1.0);
  EXPECT_FALSE(done);
  EXPECT_EQ(coffin->transform().Position(), stopped);
}

}  // namespace
}  // namespace chain_test
