// The path step that porters, mourners and urn families share: turn by a speed-bound angle,
// then walk along the new facing.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Takes one path step toward its target every frame until it is within judgeDistance.
class RouteWalker : public Character {
 public:
  Vector3 target;
  float judgeDistance = 0.1f;
  float nowDistance = -1.0f;
  bool arrived = false;
  int steps = 0;

 protected:
  void Update() override {
    if (arrived) return;
    nowDistance = PathStep(target, 300.0f);
    ++steps;
    arrived = nowDistance <= judgeDistance;
  }
};

class PathStep : public ::testing::Test {
 protected:
  RouteWalker& Walker(Vector3 target, float yaw = 0.0f) {
    engine::GameObject& object = engine::GameObject::Create("Porter");
    object.transform().SetEulerAngles({0, yaw, 0});
    RouteWalker& w = object.AddComponent<RouteWalker>();
    w.Init(CharacterData{2.0f, 1, 0.0f, {}}, 1, Character::kPathWalker);
    w.target = target;
    engine.RunFrame(kFrame);  // Start
    return w;
  }
  engine::Engine engine{engine::EngineSetup{}};
};

TEST_F(PathStep, FacingTheTargetItWalksSpeedTimesFrameTimeAndReportsTheDistanceLeft) {
  RouteWalker& w = Walker({0, 0, 10});
  engine.RunFrame(kFrame);
  EXPECT_NEAR(w.transform().Position().z, 2.0f * kFrame * 2, 1e-5f);  // two steps so far
  EXPECT_NEAR(w.nowDistance, 10.0f - 4.0f * kFrame, 1e-5f);
}

TEST_F(PathStep, TurnsAtMostRotSpeedTimesMoveSpeedTimesFrameTimeDegreesAStep) {
  RouteWalker& w = Walker({10, 0, 0});  // a quarter turn to the right
  // 300 x 2 x 1/60 = 10 degrees a step, then a step along the new facing.
  const Vector3 first = w.transform().Position();
  EXPECT_NEAR(Quaternion::Angle(w.transform().Rotation(), Quaternion::Euler(0, 10, 0)), 0.0f,
              0.05f);
  const Vector3 along = Quaternion::Euler(0, 10, 0) * Vector3::Forward() * (2.0f * kFrame);
  EXPECT_NEAR(first.x, along.x, 1e-5f);
  EXPECT_NEAR(first.z, along.z, 1e-5f);
  for (int i = 0; i < 12; ++i) engine.RunFrame(kFrame);
  // Facing the target now (the turn toward it keeps pace as it walks).
  const Vector3 toTarget = (w.target - w.transform().Position()).Normalized();
  EXPECT_NEAR(Vector3::Dot(w.transform().Forward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(PathStep, ArrivesWithinTheJudgeDistanceOfAPointBehindIt) {
  RouteWalker& w = Walker({-3, 0, -3}, 0.0f);
  for (int i = 0; i < 600 && !w.arrived; ++i) engine.RunFrame(kFrame);
  ASSERT_TRUE(w.arrived);
  EXPECT_LE(Vector3::Distance(w.transform().Position(), w.target), 0.1f);
}

}  // namespace
