// Each kind of collider's world shape under a turned, scaled and moved object, as the physics
// world caches it: a box turns and scales with its object, a sphere takes the largest scale
// part, a capsule its radius from the larger of x and z and its height from y, and a
// controller's capsule stays upright whatever the rotation. A negative scale is a mirror and
// makes nothing smaller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MathExpect.h"
#include "PhysicsScene.h"

namespace {

using namespace physics_test;
using engine_test::Near;

TEST(PhysicsWorldShape, EachKindFollowsItsObjectsTurnAndScale) {
  struct Case {
    const char* name;
    Vector3 euler;  // degrees
    Vector3 scale;
    std::function<Collider&(GameObject&)> add;
    Aabb bounds;
    float radius;  // of a round shape; 0 for a box
  };
  // Every object stands at (1, 2, 3).
  const std::vector<Case> cases = {
      {"a box turned a half turn about y, its centre off its object",
       {0, 180, 0},
       {2, 3, -4},
       [](GameObject& o) -> Collider& {
         auto& box = o.AddComponent<BoxCollider>();
         box.SetCenter({0.5f, 1, 0.25f});
         box.SetSize({1, 2, 3});
         return box;
       },
       {{-1, 2, -2}, {1, 8, 10}},
       0},
      {"a box turned a quarter turn about y swaps its x and z reach",
       {0, 90, 0},
       {2, 3, 4},
       [](GameObject& o) -> Collider& {
         auto& box = o.AddComponent<BoxCollider>();
         box.SetSize({1, 2, 3});
         return box;
       },
       {{-5, -1, 2}, {7, 5, 4}},
       0},
      {"a sphere takes the largest scale part, a mirrored one too",
       {0, 180, 0},
       {2, 1, -4},
       [](GameObject& o) -> Collider& {
         auto& ball = o.AddComponent<SphereCollider>();
         ball.SetCenter({1, 0, 0});
         ball.SetRadius(0.5f);
         return ball;
       },
       {{-3, 0, 1}, {1, 4, 5}},
       2},
      {"a capsule tipped onto its side by a quarter turn about z",
       {0, 0, 90},
       {2, 3, 4},
       [](GameObject& o) -> Collider& {
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.5f);
         capsule.SetHeight(4);
         return capsule;
       },
       {{-5, 0, 1}, {7, 4, 5}},
       2},
      {"a capsule shorter than its width is a ball",
       {0, 0, 90},
       {1, 1, 1},
       [](GameObject& o) -> Collider& {
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetRadius(1);
         capsule.SetHeight(1);
         return capsule;
       },
       {{0, 1, 2}, {2, 3, 4}},
       1},
      {"a controller under the same quarter turn stays upright",
       {0, 0, 90},
       {2, 3, 4},
       [](GameObject& o) -> Collider& {
         auto& controller = o.AddComponent<CharacterController>();
         controller.SetCenter({0, 0, 0});
         controller.SetRadius(0.5f);
         controller.SetHeight(4);
         return controller;
       },
       {{-1, -4, 1}, {3, 8, 5}},
       2},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    GameObject& o = scene.Object("Thing", {1, 2, 3});
    o.transform().SetEulerAngles(c.euler);
    o.transform().SetLocalScale(c.scale);
    Collider& collider = c.add(o);
    scene.Frame();
    std::vector<PhysicsWorld::SolidNear> cached;
    scene.Physics().CollectSolids({{-100, -100, -100}, {100, 100, 100}}, cached);
    ASSERT_EQ(cached.size(), 1u) << c.name;
    const WorldShape& shape = cached[0].shape;
    EXPECT_TRUE(shape.SameAs(collider.ComputeWorldShape())) << c.name;
    EXPECT_TRUE(Near(shape.Bounds().min, c.bounds.min)) << c.name;
    EXPECT_TRUE(Near(shape.Bounds().max, c.bounds.max)) << c.name;
    if (c.radius > 0) {
      EXPECT_EQ(shape.kind, WorldShape::Kind::Round) << c.name;
      EXPECT_NEAR(shape.radius, c.radius, 1e-5f) << c.name;
    } else {
      EXPECT_EQ(shape.kind, WorldShape::Kind::Box) << c.name;
    }
  }
}

}  // namespace
