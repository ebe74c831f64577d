/*
 * Checks how a camera maps between world points, screen pixels and rays, on a 540 x 960 screen
 * unless a test resizes it. The fixture gives each test a new engine, and its helper adds one
 * tilted camera marked main. A projected point carries pixels in x and y and the depth along the
 * view in z, and that same triple is fed back to recover the ray and the world point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

class CameraProjection : public ::testing::Test {
 protected:
  // The follow camera: offset (-7.6, 15, 7.6) from its target, Euler (58, 133, 0).
  Camera& FollowCamera(Vector3 target = {}) {
    GameObject& go = GameObject::Create("Main Camera");
    go.transform().SetPosition(target + Vector3{-7.6f, 15.0f, 7.6f});
    go.transform().SetEulerAngles({58.0f, 133.0f, 0.0f});
    Camera& camera = go.AddComponent<Camera>();
    camera.isMain = true;
    return camera;
  }

  // Built before the test body runs, so the static calls that create objects or set the screen
  // size have an engine in place.
  engine::Engine engine{engine::EngineSetup{}};
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraProjection, FollowCameraLooksDownAndAwayFromItsOffset) {
  Camera& camera = FollowCamera();
  ExpectNear(camera.transform().Forward(), {0.388f, -0.848f, -0.361f}, 1e-3f);
}

// By hand: right = (cos 133, 0, -sin 133), up = (sin 58 sin 133, cos 58, sin 58 cos 133),
// forward as above; the origin seen from (-7.6, 15, 7.6) lies at camera-space
// (0.3751, 1.1605, 18.4128). With a 60 degree vertical view on 540 x 960:
// x = (0.3751 / (18.4128 tan 30 * 0.5625) + 1) / 2 * 540 = 286.94,
// y = (1.1605 / (18.4128 tan 30) + 1) / 2 * 960 = 532.40.
TEST_F(CameraProjection, ProjectsTheFollowedPointOffTheScreenCentre) {
  Camera& camera = FollowCamera();
  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {286.94f, 532.40f, 18.4128f}, 0.05f);
}

TEST_F(CameraProjection, PointsAheadProjectToTheCentreAtTheirDepthAndBehindHaveNegativeDepth) {
  Camera& camera = FollowCamera({3.0f, 0.0f, -2.0f});
  Vector3 eye = camera.transform().Position();
  Vector3 forward = camera.transform().Forward();
  // A point straight ahead has no sideways part, so it lands on half of 540 and half of 960
  // wherever the camera stands.
  ExpectNear(camera.WorldToScreenPoint(eye + forward * 10.0f), {270.0f, 480.0f, 10.0f}, 1e-3f);
  EXPECT_LT(camera.WorldToScreenPoint(eye - forward * 4.0f).z, 0.0f);
}

TEST_F(CameraProjection, ScreenPointToRayPassesThroughTheProjectedPoint) {
  Camera& camera = FollowCamera();
  const Vector3 points[] = {{0, 0, 0}, {4, 0, -3}, {-6, 1.5f, 2}, {10, 0, 10}};
  for (Vector3 p : points) {
    Vector3 screen = camera.WorldToScreenPoint(p);
    engine::Ray ray = camera.ScreenPointToRay(screen);
    Vector3 toPoint = p - ray.origin;
    // The ray need not start at the eye, so the distance is measured from its own origin. The dot
    // product is a distance only because the direction has length 1, which is checked below.
    float along = Vector3::Dot(toPoint, ray.direction);
    ExpectNear(ray.GetPoint(along), p, 1e-3f);
    ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
  }
}

TEST_F(CameraProjection, ScreenSizeFollowsTheEngineScreen) {
  Camera& camera = FollowCamera();
  EXPECT_EQ(camera.PixelWidth(), 540);
  EXPECT_EQ(camera.PixelHeight(), 960);
  engine::Screen::SetSize(1280, 720);
  Vector3 ahead = camera.transform().Position() + camera.transform().Forward() * 5.0f;
  // The camera existed before the resize, so it must use the current size: the centre is now 1280
  // / 2 and 720 / 2.
  ExpectNear(camera.WorldToScreenPoint(ahead), {640.0f, 360.0f, 5.0f}, 1e-3f);
}

TEST_F(CameraProjection, MainIsTheActiveCameraMarkedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  GameObject& side = GameObject::Create("Side Camera");
  side.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& main = FollowCamera();
  EXPECT_EQ(Camera::Main(), &main);
  main.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(), &main);
}

}  // namespace
