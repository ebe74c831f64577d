// The camera follow on the player: where the camera stands, how it catches up, what it follows.
#include <gtest/gtest.h>

#include "FigureGame.h"
#include "characters/CameraWork.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using figures_test::FigureGame;

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraFollow : public ::testing::Test {
 protected:
  CameraWork& Follow() { return *g.Player().gameObject().GetComponent<CameraWork>(); }
  engine::Transform& Camera() { return engine::Camera::Main()->transform(); }
  Vector3 Behind(Vector3 target) { return {target.x - 7.6f, 15.0f, target.z + 7.6f}; }

  FigureGame g;
};

TEST_F(CameraFollow, StartsCutToThePlayerAtTheFixedOffsetAndAngle) {
  ASSERT_TRUE(Follow().isFollow);
  EXPECT_EQ(Follow().target, &g.Player().transform());
  ExpectNear(Camera().Position(), Behind(g.Player().transform().Position()), 1e-4f, "cut");
  EXPECT_NEAR(Quaternion::Angle(Camera().Rotation(), Quaternion::Euler(58, 133, 0)), 0.0f, 0.01f);
}

TEST_F(CameraFollow, CatchesUpBySmoothSpeedTimesFrameTimeOfTheWayEachFrame) {
  g.Hold(0.0f);
  g.Seconds(0.5);
  const Vector3 before = Camera().Position();
  g.Frames(1);
  const Vector3 desired = Behind(g.Player().transform().Position());
  ExpectNear(Camera().Position(), before + (desired - before) * (3.0f / 60.0f), 1e-4f, "smoothed");
  // Far behind a walking player, it trails; once the player stops it closes in.
  EXPECT_GT(Vector3::Distance(Camera().Position(), desired), 0.5f);
  g.Release();
  g.Seconds(4.0);
  ExpectNear(Camera().Position(), Behind(g.Player().transform().Position()), 0.01f, "settled");
}

// The angle is scene data that code may change while the camera follows: each frame takes the
// rotation of the angle as it is then.
TEST_F(CameraFollow, TakesUpANewAngleAtTheNextFrame) {
  const Vector3 angles[] = {
      {58.0f, 133.0f, 0.0f}, {40.0f, 90.0f, 0.0f}, {40.0f, 90.0f, -0.0f}, {58.0f, 133.0f, 0.0f}};
  for (const Vector3& angle : angles) {
    SCOPED_TRACE(testing::Message() << angle.x << ", " << angle.y << ", " << angle.z);
    Follow().centerOffset = angle;
    g.Frames(1);
    EXPECT_EQ(Camera().Rotation(), Quaternion::Euler(angle).Normalized());
  }
}

TEST_F(CameraFollow, OnTheBalanceCarItFollowsRigidly) {
  g.Player().EquipBalanceCar();
  EXPECT_TRUE(Follow().isThis);
  g.Hold(0.0f);
  for (int i = 0; i < 30; ++i) {
    g.Frames(1);
    ExpectNear(Camera().Position(), Behind(g.Player().transform().Position()), 1e-4f, "rigid");
  }
}

TEST_F(CameraFollow, FollowsAnotherTargetIgnoringItsHeight) {
  engine::GameObject& hearse = engine::GameObject::Create("Hearse");
  hearse.transform().SetPosition({20.0f, 6.0f, -4.0f});
  Follow().target = &hearse.transform();
  g.Seconds(5.0);
  ExpectNear(Camera().Position(), Vector3{12.4f, 15.0f, 3.6f}, 0.01f, "at the hearse");
  Follow().target = &g.Player().transform();
  g.Seconds(5.0);
  ExpectNear(Camera().Position(), Behind(g.Player().transform().Position()), 0.01f, "back");
}

TEST_F(CameraFollow, ANewMainCameraIsTakenUpAndCutToAtOnce) {
  engine::GameObject::Destroy(Camera().gameObject());
  g.Frames(2);  // gone at the end of the first frame; missed in the second
  EXPECT_EQ(Follow().m_Camera, nullptr);
  engine::GameObject& replacement = engine::GameObject::Create("Main Camera");
  replacement.AddComponent<engine::Camera>().isMain = true;
  g.Frames(1);
  EXPECT_EQ(Follow().m_Camera, replacement.GetComponent<engine::Camera>());
  ExpectNear(replacement.transform().Position(), Behind(g.Player().transform().Position()), 1e-4f,
             "cut");
}

}  // namespace
