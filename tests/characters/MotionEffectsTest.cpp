/*
 * Steps small transform-driving behaviours through known frame lengths and compares the transforms
 * they leave with values worked out by hand. Each test places a bare object first and adds the
 * behaviour second, because some behaviours capture their starting pose or scale as they are
 * added. Public fields such as the target, the wanted scale or the tilt are set afterwards and
 * take effect in the frames that follow. The scene, its engine and its camera come from the
 * fixture's base class.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EffectsScene.h"
#include "characters/Billboard.h"
#include "characters/FixScale.h"
#include "characters/FuDongEff.h"
#include "characters/Rotate.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class MotionEffectsTest : public effects_test::EffectsScene {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step a frame

  engine::GameObject& Object(Vector3 at) {
    auto& go = engine::GameObject::Create("Thing");
    go.transform().SetPosition(at);
    return go;
  }
};

TEST_F(MotionEffectsTest, FuDongEffBobsAroundItsStartHeightWithThePhysicsClock) {
  engine::GameObject& coin = Object({2.0f, 3.0f, 4.0f});
  auto& bob = coin.AddComponent<FuDongEff>();  // 1.5 m, a 2 s period
  // The start position is already captured when AddComponent returns, before a frame has run.
  EXPECT_EQ(bob.trans1, (Vector3{2.0f, 3.0f, 4.0f}));
  float highest = -100.0f, lowest = 100.0f;
  // 100 steps of 0.02 s cover one full 2 s period, so both extremes are passed. A sample misses a
  // peak by at most half a step, which costs 1.5 * (1 - cos(0.01 * pi)), about 0.0007 m, inside
  // the 1e-3 allowed below.
  for (int i = 0; i < 100; ++i) {
    engine.RunFrame(kStep);
    // Reading the engine's fixed clock, not i * kStep, keeps the expected phase tied to the clock
    // the bob follows.
    double t = engine.GetTime().FixedTime();
    float y = coin.transform().Position().y;
    EXPECT_NEAR(y, 3.0f + 1.5f * std::sin(t * std::numbers::pi), 1e-5f);
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
  }
  EXPECT_NEAR(highest, 4.5f, 1e-3f);
  EXPECT_NEAR(lowest, 1.5f, 1e-3f);

  // Only the height is its own: a move across the ground stays.
  coin.transform().SetPosition({7.0f, 0.0f, -1.0f});
  engine.RunFrame(kStep);
  EXPECT_EQ(coin.transform().Position().x, 7.0f);
  EXPECT_EQ(coin.transform().Position().z, -1.0f);
}

TEST_F(MotionEffectsTest, FuDongEffSpinsTwoAndAHalfDegreesAFrameWhenAsked) {
  auto& bob = Object({0, 0, 0}).AddComponent<FuDongEff>();
  bob.isRot = true;
  Frames(10);
  EXPECT_NEAR(bob.transform().EulerAngles().y, 25.0f, 1e-3f);
}

TEST_F(MotionEffectsTest, RotateSpinsAHundredDegreesASecondFromItsStartingAngles) {
  engine::GameObject& fan = Object({0, 0, 0});
  fan.transform().SetEulerAngles({10.0f, 30.0f, 0.0f});
  fan.AddComponent<Rotate>();
  // Four quarter seconds make one second: yaw goes from 30 to 130 while pitch and roll stay put.
  for (int i = 0; i < 4; ++i) engine.RunFrame(0.25f);
  Vector3 e = fan.transform().EulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 130.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

// The spin keeps the still angles' turns from frame to frame: it must still land exactly where
// the Euler angles put it, also once its tilt is changed by hand.
TEST_F(MotionEffectsTest, RotateTurnsExactlyAsItsEulerAnglesSayWhenItsTiltChanges) {
  engine::GameObject& fan = Object({0, 0, 0});
  fan.transform().SetEulerAngles({-20.0f, 0.0f, 35.0f});
  auto& spin = fan.AddComponent<Rotate>();
  engine.RunFrame(kStep);  // starts from the object's angles
  // The first row keeps the current tilt as a baseline. The later ones change pitch alone, use a
  // negative zero (equal to 0.0f but with another sign bit), clear both angles, and pitch a full
  // quarter turn. The middle value is not read, since yaw belongs to the spin.
  const Vector3 tilts[] = {{spin.angle.x, 0.0f, spin.angle.z},
                           {5.0f, 0.0f, 35.0f},
                           {5.0f, 0.0f, -0.0f},
                           {0.0f, 0.0f, 0.0f},
                           {-90.0f, 0.0f, 180.0f}};
  for (const Vector3& tilt : tilts) {
    SCOPED_TRACE(testing::Message() << tilt.x << ", " << tilt.z);
    spin.angle.x = tilt.x;
    spin.angle.z = tilt.z;
    // The first frame meets the changed tilt; the next two run with it unchanged.
    for (int i = 0; i < 3; ++i) {
      engine.RunFrame(kStep);
      EXPECT_EQ(fan.transform().Rotation(), Quaternion::Euler(spin.angle).Normalized());
    }
  }
}

TEST_F(MotionEffectsTest, BillboardFacesTheWayTheCameraLooksAndRidesOnItsTarget) {
  engine::GameObject& target = Object({3.0f, 1.0f, 2.0f});
  auto& sign = Object({0, 0, 0}).AddComponent<UtilsComponents::Billboard>();
  sign.AimOBJ = &target;
  Frames(1);
  EXPECT_TRUE(sign.HasCamera());
  EXPECT_TRUE(
      Quaternion::ApproximatelyEqual(sign.transform().Rotation(), camera->transform().Rotation()));
  EXPECT_EQ(sign.transform().Position(), target.transform().Position());

  // Target and camera both change, and a single frame must pick up both.
  target.transform().SetPosition({-1.0f, 0.5f, 6.0f});
  camera->transform().SetEulerAngles({40.0f, 90.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(
      Quaternion::ApproximatelyEqual(sign.transform().Rotation(), camera->transform().Rotation()));
  EXPECT_EQ(sign.transform().Position(), (Vector3{-1.0f, 0.5f, 6.0f}));
}

TEST_F(MotionEffectsTest, BillboardWithoutACameraDoesNothing) {
  // Disabled before the sign exists, so there is no camera to find at any point. Without one the
  // sign ignores its target too and stays at (1, 0, 0).
  camera->SetEnabled(false);
  auto& sign = Object({1.0f, 0.0f, 0.0f}).AddComponent<UtilsComponents::Billboard>();
  sign.AimOBJ = &Object({5.0f, 5.0f, 5.0f});
  Frames(2);
  EXPECT_FALSE(sign.HasCamera());
  EXPECT_EQ(sign.transform().Position(), (Vector3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(sign.transform().Rotation(), Quaternion::Identity());
}

TEST_F(MotionEffectsTest, FixScaleDividesTheWantedScaleByTheWorldScaleAtCreation) {
  engine::GameObject& parent = Object({0, 0, 0});
  parent.transform().SetLocalScale({2.0f, 4.0f, 0.5f});
  auto& child = engine::GameObject::Create("Label", &parent.transform());
  auto& fix = child.AddComponent<UtilsComponents::FixScale>();
  fix.scale = {1.0f, 2.0f, 1.0f};
  EXPECT_EQ(fix.lossyScale, (Vector3{2.0f, 4.0f, 0.5f}));
  Frames(1);
  // Wanted scale over captured scale, axis by axis: 1/2, 2/4 and 1/0.5. Multiplied by the parent's
  // scale this gives back (1, 2, 1).
  EXPECT_EQ(child.transform().LocalScale(), (Vector3{0.5f, 0.5f, 2.0f}));
  EXPECT_EQ(child.transform().LossyScale(), (Vector3{1.0f, 2.0f, 1.0f}));

  // The world scale is the one captured at creation: a later parent scale is not followed.
  parent.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(child.transform().LocalScale(), (Vector3{0.5f, 0.5f, 2.0f}));
}

}  // namespace
