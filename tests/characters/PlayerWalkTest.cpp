// The player steered through the floating joystick: speed, direction, walls, a frozen player.
#include <gtest/gtest.h>

#include "FigureGame.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using figures_test::FigureGame;

// The player alone in its yard: no mourner stands in its way.
class QuietYard : public FigureGame {
 public:
  QuietYard() { ClearMourners(); }
};

Vector3 Heading(float yaw) { return Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward(); }

// Walks on for `seconds` and returns the velocity over that time, measured by physics time.
Vector3 WalkFor(FigureGame& g, double seconds) {
  const Vector3 from = g.Player().transform().Position();
  const double t0 = g.Engine().GetTime().FixedTime();
  g.Seconds(seconds);
  const double t1 = g.Engine().GetTime().FixedTime();
  return (g.Player().transform().Position() - from) / static_cast<float>(t1 - t0);
}

void ExpectVelocity(Vector3 v, Vector3 expected, const char* what) {
  EXPECT_NEAR(v.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(v.y, 0.0f, 1e-3f) << what;
  EXPECT_NEAR(v.z, expected.z, 1e-3f) << what;
}

TEST(PlayerWalk, WalksAtItsLevelSpeedTowardTheStickAnglePlusTheOffset) {
  struct Case {
    float stick;  // degrees clockwise from up
    float yaw;    // the facing it gives
  };
  for (Case c : {Case{0, 133}, Case{90, 223}, Case{-90, 43}, Case{180, 313}, Case{-133, 0}}) {
    QuietYard g;
    g.Hold(c.stick);
    g.Frames(3);  // the first step still walks the old facing
    const Vector3 v = WalkFor(g, 1.0);
    ExpectVelocity(v, Heading(c.yaw) * 3.8f, "stick");
    EXPECT_NEAR(
        Quaternion::Angle(g.Player().transform().Rotation(), Quaternion::Euler(0, c.yaw, 0)), 0.0f,
        0.05f)
        << "stick " << c.stick;
    EXPECT_EQ(g.Player().m_State, CharacterState::RUN);
  }
}

TEST(PlayerWalk, AHalfPushedStickWalksAsFastAsAFullyPushedOne) {
  QuietYard g;
  g.PressPartly(0.0f, 0.5f);
  g.Frames(3);
  ExpectVelocity(WalkFor(g, 1.0), Heading(133) * 3.8f, "half stick");
}

TEST(PlayerWalk, OnTheBalanceCarItWalksThirtyPercentFaster) {
  QuietYard g;
  g.Player().EquipBalanceCar();
  g.Hold(0.0f);
  g.Frames(3);
  ExpectVelocity(WalkFor(g, 1.0), Heading(133) * 4.94f, "balance car");
}

TEST(PlayerWalk, LettingGoStopsItAndItStands) {
  QuietYard g;
  g.Hold(0.0f);
  g.Seconds(0.5);
  g.Release();
  g.Frames(2);
  EXPECT_EQ(g.Player().m_State, CharacterState::IDLE);
  const Vector3 at = g.Player().transform().Position();
  g.Seconds(0.5);
  EXPECT_EQ(g.Player().transform().Position(), at);
}

class PlayerAtAWall : public ::testing::Test {
 protected:
  // A solid wall whose face is the plane x = 2.5, across the player's way east.
  PlayerAtAWall() {
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.transform().SetPosition({3.0f, 2.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>().SetSize({1.0f, 4.0f, 40.0f});
  }
  QuietYard g;
};

TEST_F(PlayerAtAWall, WalkingStraightAtItStopsAtItsFace) {
  g.Hold(90.0f - 133.0f);  // facing yaw 90: east
  g.Seconds(3.0);
  const Vector3 p = g.Player().transform().Position();
  EXPECT_NEAR(p.x, 2.5f - 0.45f, 0.01f);  // the face minus the controller's radius
  EXPECT_NEAR(p.z, 3.8f * 0.02f, 1e-3f);  // only the first step, along the old facing
  ExpectVelocity(WalkFor(g, 0.5), Vector3{}, "against the wall");
}

TEST_F(PlayerAtAWall, WalkingAtItSlantwiseSlidesAlongIt) {
  g.Hold(60.0f - 133.0f);  // facing yaw 60: east-north-east
  g.Seconds(3.0);
  EXPECT_NEAR(g.Player().transform().Position().x, 2.05f, 0.01f);
  // What is left of the walk is the part along the wall.
  ExpectVelocity(WalkFor(g, 1.0), Vector3{0, 0, 3.8f * Heading(60).z}, "sliding");
}

TEST(PlayerWalk, AFrozenPlayerNeitherMovesNorTurnsNorChangesState) {
  for (CharacterState before : {CharacterState::IDLE, CharacterState::RUN}) {
    QuietYard g;
    if (before == CharacterState::RUN) {
      g.Hold(0.0f);
      g.Seconds(0.2);
    }
    ASSERT_EQ(g.Player().m_State, before);
    g.Player().isMove = false;
    const Vector3 at = g.Player().transform().Position();
    const Quaternion facing = g.Player().transform().Rotation();
    g.Hold(90.0f);
    g.Seconds(1.0);
    g.Release();
    g.Frames(2);
    EXPECT_EQ(g.Player().transform().Position(), at);
    EXPECT_EQ(g.Player().transform().Rotation(), facing);
    EXPECT_EQ(g.Player().m_State, before);
  }
}

}  // namespace
