#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "platform/engine/Physics.h"

namespace {

using namespace physics_test;

constexpr int kMourners = 6;

// Along +z from (0, 1, 0): a trigger slab, a mourner's capsule on layer 6, a wall; the ray
// starts inside a ball of its own (the caster's body, also on layer 6).
class PhysicsRaycast : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Sphere("Self", {0, 1, 0}, 0.5f).gameObject().SetLayer(kMourners);
    scene.Box("Volume", {0, 1, 2}, {2, 2, 1}, true);
    scene.Capsule("Mourner", {0, 1, 3}, 0.4f, 2.0f).gameObject().SetLayer(kMourners);
    scene.Box("Wall", {0, 1, 5}, {4, 2, 1});
    scene.Box("Far", {40, 1, 0}, {1, 2, 1});
    scene.Box("Plinth", {10, 0.5f, 10}, {1, 1, 1});
    auto& turned = scene.Box("Turned", {-10, 1, 0}, {2, 2, 2});
    turned.transform().SetEulerAngles({0, 45, 0});
    scene.Frame();
  }
  PhysicsScene scene;
};

TEST_F(PhysicsRaycast, ReportsTheNearestHitOnTheMaskedLayers) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const float sqrt2 = std::sqrt(2.0f);
  const Case cases[] = {
      {"triggers count by default",
       {0, 1, 0},
       {0, 0, 1},
       100,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       "Volume",
       1.5f},
      {"triggers ignored on request",
       {0, 1, 0},
       {0, 0, 1},
       100,
       Physics::kAllLayers,
       QueryTriggers::Ignore,
       "Mourner",
       2.6f},
      {"own body passed through",
       {0, 1, 0},
       {0, 0, 1},
       100,
       1 << kMourners,
       QueryTriggers::Collide,
       "Mourner",
       2.6f},
      {"layer 0 only", {0, 1, 0}, {0, 0, 1}, 100, 1 << 0, QueryTriggers::Ignore, "Wall", 4.5f},
      {"too short",
       {0, 1, 0},
       {0, 0, 1},
       1.0f,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       nullptr,
       0},
      {"empty layer", {0, 1, 0}, {0, 0, 1}, 100, 1 << 3, QueryTriggers::Collide, nullptr, 0},
      {"across many cells",
       {0, 1, 0},
       {1, 0, 0},
       100,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       "Far",
       39.5f},
      {"unbounded, direction not unit",
       {0, 1, 0},
       {5, 0, 0},
       INFINITY,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       "Far",
       39.5f},
      {"straight down",
       {10, 5, 10},
       {0, -1, 0},
       10,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       "Plinth",
       4.0f},
      {"onto a turned box's edge",
       {-10 + 5, 1, 0},
       {-1, 0, 0},
       10,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       "Turned",
       5.0f - sqrt2},
      {"backwards sees nothing",
       {0, 1, 0},
       {0, 0, -1},
       100,
       Physics::kAllLayers,
       QueryTriggers::Collide,
       nullptr,
       0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.name;
    if (!got) continue;
    EXPECT_EQ(hit.Name(), c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
    EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-4f) << c.name;
    EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-4f) << c.name;
    EXPECT_NEAR(hit.point.z, expectedPoint.z, 1e-4f) << c.name;
  }
}

TEST_F(PhysicsRaycast, HitNamesTheColliderObjectLayerAndNormal) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, 1 << kMourners, hit));
  EXPECT_EQ(hit.gameObject->Name(), "Mourner");
  EXPECT_EQ(&hit.collider->gameObject(), hit.gameObject);
  EXPECT_EQ(hit.layer, kMourners);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(PhysicsRaycast, SeesShapesAsOfTheLastStepUntilSynced) {
  GameObject* wall = scene.GetEngine().GetWorld().Find("Wall");
  wall->transform().SetPosition({0, 1, 8});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, 1 << 0, hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, 1 << 0, hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(PhysicsRaycast, InactiveObjectsAreNotHit) {
  scene.GetEngine().GetWorld().Find("Volume")->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.Name(), "Mourner");
}

}  // namespace
