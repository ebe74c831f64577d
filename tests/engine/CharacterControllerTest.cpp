/*
 * Drives a capsule character through a small physics scene and checks where it ends up: on open
 * ground, against walls, falling, and pushed out of solids. A behaviour on the same object
 * requests a velocity at each physics step, and the tests change that velocity between frames.
 * Fifty steps make one second, so a speed can be compared directly with the distance covered. Most
 * tests run an extra first frame, since the walk only begins after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PhysicsScene.h"
#include "platform/engine/ShapeQueries.h"

namespace {

using namespace physics_test;

// Walks its controller at a fixed velocity at every physics step, as the joystick does.
class Walker : public Behaviour {
 public:
  Vector3 velocity;
  CharacterController* controller = nullptr;

 protected:
  void FixedUpdate() override { controller->SimpleMove(velocity); }
};

// Holds plain pointers to components that belong to the scene's object, so a figure must not be
// used after its scene is gone.
struct Figure {
  CharacterController* controller;
  Walker* walker;
  Transform& transform() const { return controller->transform(); }
};

// The player's proportions: a 2.7 m capsule of radius 0.5 standing on its feet.
Figure MakeFigure(PhysicsScene& scene, Vector3 at, Vector3 velocity) {
  GameObject& o = scene.Object("Player", at);
  auto& c = o.AddComponent<CharacterController>();
  // Half of the 2.7 height, which puts the capsule's lowest point at the object's own y. A
  // position of y = 0 therefore means feet on the ground.
  c.SetCenter({0, 1.35f, 0});
  c.SetHeight(2.7f);
  c.SetRadius(0.5f);
  auto& w = o.AddComponent<Walker>();
  w.controller = &c;
  w.velocity = velocity;
  return {&c, &w};
}

TEST(CharacterController, WalksAtTheGivenSpeedOnOpenGround) {
  struct Case {
    Vector3 velocity;
  };
  // The second velocity is 3.8 long in a slanted direction (0.6 and 0.8 are the sides of a unit
  // triangle); the third adds an upward part that must have no effect.
  for (Case c : {Case{{0, 0, 4}}, Case{{3.8f * 0.6f, 0, -3.8f * 0.8f}}, Case{{-4.94f, 7, 0}}}) {
    PhysicsScene scene;
    Figure f = MakeFigure(scene, {1, 0, 1}, c.velocity);
    scene.Frames(1);  // Start
    scene.Frames(50);
    Vector3 p = f.transform().Position();
    // One second of steps; the y part of the request is ignored.
    EXPECT_NEAR(p.x, 1 + c.velocity.x, 1e-3f);
    EXPECT_NEAR(p.z, 1 + c.velocity.z, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_TRUE(f.controller->IsGrounded());
    EXPECT_NEAR(f.controller->Velocity().z, c.velocity.z, 1e-3f);
  }
}

TEST(CharacterController, IsStoppedBySolidsButNotByTriggersItsOwnPartsOrMaskedLayers) {
  struct Case {
    const char* name;
    bool trigger;
    bool childOfFigure;
    int wallLayer;
    bool blocked;
  };
  const Case cases[] = {
      {"solid wall", false, false, 0, true},
      {"trigger wall", true, false, 0, false},
      {"its own solid part", false, true, 0, false},
      {"wall on a layer it ignores", false, false, 9, false},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Figure f = MakeFigure(scene, {0, 0, 0}, {0, 0, 4});
    // Clears bit 9 and leaves the other bits set, so layer 9 is ignored while layer 0 still
    // blocks.
    f.controller->SetCollisionMask(~(1 << 9));
    // The wall's near face is at z = 2.5.
    auto& wall = scene.Box("Wall", {0, 1, 3}, {6, 2, 1}, c.trigger);
    wall.gameObject().SetLayer(c.wallLayer);
    if (c.childOfFigure) wall.transform().SetParent(&f.transform());
    scene.Frames(51);
    float z = f.transform().Position().z;
    if (c.blocked) {
      // The face at 2.5 less the radius 0.5 leaves the centre at 2.0. Stopping slightly short is
      // allowed, going past is not. Unhindered, 4 m/s for a second reaches about 4, hence the 3.9
      // below.
      EXPECT_NEAR(z, 2.0f, 0.01f) << c.name;
      EXPECT_LE(z, 2.0f) << c.name;
    } else {
      EXPECT_GT(z, 3.9f) << c.name;
    }
  }
}

TEST(CharacterController, SlidesAlongAWallKeepingTheTangentPart) {
  struct Case {
    const char* name;
    float wallYaw;
    Vector3 velocity;  // diagonally into the wall
    Vector3 along;     // the wall's direction
  };
  const Case cases[] = {
      {"square wall", 0, {3, 0, 3}, {1, 0, 0}},
      {"turned wall",
       30,
       {3, 0, 3},
       {std::cos(30 * Mathf::Deg2Rad), 0, -std::sin(30 * Mathf::Deg2Rad)}},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Figure f = MakeFigure(scene, {0, 0, 1.5f}, {0, 0, 0});
    auto& wall = scene.Box("Wall", {0, 1, 3}, {40, 2, 1});
    wall.transform().SetEulerAngles({0, c.wallYaw, 0});
    // For the square wall, up x (1, 0, 0) gives (0, 0, -1), which points from the wall at z = 3
    // back to the figure at z = 1.5.
    Vector3 normal = Vector3::Cross(Vector3::Up(), c.along);  // out of the wall, toward the figure
    f.walker->velocity = normal * -3.0f;                      // walk up to the wall first
    // Enough to close the gap: the square wall is 0.5 m from the capsule's surface and 3 m/s
    // covers more than 1 m in this time. The slide is then measured from contact.
    scene.Frames(20);
    f.walker->velocity = c.velocity;
    Vector3 before = f.transform().Position();
    scene.Frames(50);
    Vector3 moved = f.transform().Position() - before;
    // Distance expected in one second: 3 for the square wall, and 3 cos 30 - 3 sin 30 = about 1.10
    // for the turned one.
    float tangent = Vector3::Dot(c.velocity, c.along);
    EXPECT_NEAR(Vector3::Dot(moved, c.along), tangent, 0.05f) << c.name;
    EXPECT_NEAR(Vector3::Dot(moved, normal), 0.0f, 1e-3f) << c.name;
  }
}

TEST(CharacterController, LoweringTheCentreLiftsTheFigureAndRaisingItLetsItFallBack) {
  PhysicsScene scene;
  Figure f = MakeFigure(scene, {0, 0, 0}, {0, 0, 0});
  scene.Frames(3);
  // The capsule's bottom is now 0.2 below the feet and so below the ground, and one step must lift
  // the object by that amount.
  f.controller->SetCenter({0, 1.15f, 0});
  scene.Frame();
  EXPECT_NEAR(f.transform().Position().y, 0.2f, 1e-5f);
  EXPECT_TRUE(f.controller->IsGrounded());

  // Raising the centre again leaves the capsule 0.2 above the ground, so the figure is airborne
  // until it has fallen that far.
  f.controller->SetCenter({0, 1.35f, 0});
  scene.Frame();
  EXPECT_FALSE(f.controller->IsGrounded());
  scene.Frames(25);  // 0.2 m of free fall takes about 0.2 s
  EXPECT_NEAR(f.transform().Position().y, 0.0f, 1e-5f);
  EXPECT_TRUE(f.controller->IsGrounded());
}

TEST(CharacterController, FallsUnderGravityOntoTheGroundOrWhatItStandsOn) {
  struct Case {
    const char* name;
    bool box;
    float restY;
  };
  for (Case c : {Case{"ground", false, 0.0f}, Case{"crate top", true, 1.0f}}) {
    PhysicsScene scene;
    if (c.box) scene.Box("Crate", {0, 0.5f, 0}, {3, 1, 3});
    Figure f = MakeFigure(scene, {0, 3, 0}, {0, 0, 0});
    scene.Frames(11);  // 0.2 s: fallen 0.5 g t^2 = about 0.2 m
    // About 0.196 m of fall. The wide tolerance leaves room for the difference between stepwise
    // motion and the exact formula.
    EXPECT_NEAR(f.transform().Position().y, 3.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f) << c.name;
    scene.Frames(100);
    EXPECT_NEAR(f.transform().Position().y, c.restY, 0.002f) << c.name;
    // The figure may rest up to 2 mm above the surface, but must not sink into it by more than
    // rounding.
    EXPECT_GE(f.transform().Position().y, c.restY - 1e-5f) << c.name;
    EXPECT_TRUE(f.controller->IsGrounded()) << c.name;
  }
}

TEST(CharacterController, AFigurePlacedInsideACrateWorksItsWayOut) {
  PhysicsScene scene;
  auto& crate = scene.Box("Crate", {0.8f, 1, 0}, {2, 2, 2});
  Figure f = MakeFigure(scene, {0, 0, 0}, {0, 0, 0});
  scene.Frames(5);
  EXPECT_FALSE(shapes::Overlaps(f.controller->ComputeWorldShape(), crate.ComputeWorldShape()));
  // The crate spans x = -0.2 to 1.8. With radius 0.5 the near way out ends at about -0.7, while
  // the far side would need 2.3.
  EXPECT_LT(f.transform().Position().x, -0.69f);  // out through the nearer face, x = -0.2
}

// Random walking among random crates never ends a step inside one.
TEST(CharacterController, NeverEndsAStepInsideASolid) {
  PhysicsScene scene;
  // A fixed seed repeats the same crates and the same walk on each run, so a failure can be
  // reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spot(-6.0f, 6.0f), size(0.3f, 3.0f), yaw(0.0f, 90.0f);
  std::vector<BoxCollider*> crates;
  for (int i = 0; i < 60; ++i) {
    Vector3 at{spot(rng), 0.0f, spot(rng)};
    // The height runs from 0.6 to 6 m, but the crates are centred on y = 0, so only the upper half
    // stands above the ground.
    Vector3 extent{size(rng), 2.0f * size(rng), size(rng)};
    // Leave the start free: no crate's reach comes near the origin.
    if (at.Magnitude() < 1.0f + 0.5f * extent.Magnitude()) continue;
    auto& crate = scene.Box("Crate", at, extent);
    crate.transform().SetEulerAngles({0, yaw(rng), 0});
    crates.push_back(&crate);
  }
  auto& pillar = scene.Capsule("Pillar", {3, 1, -3}, 0.6f, 3.0f);
  Figure f = MakeFigure(scene, {0, 0, 0}, {0, 0, 0});
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  int hindered = 0;  // steps that fell short of the full 0.1 m: the walk did meet crates
  for (int leg = 0; leg < 40; ++leg) {
    float a = angle(rng) * Mathf::Deg2Rad;
    // A unit direction times 5 m/s, which is 0.1 m in a step of 0.02 s.
    f.walker->velocity = Vector3{std::sin(a), 0, std::cos(a)} * 5.0f;
    for (int step = 0; step < 10; ++step) {
      Vector3 before = f.transform().Position();
      scene.Frame();
      if (Vector3::Distance(before, f.transform().Position()) < 0.099f) ++hindered;
      // Taken again after each step, because the shape is in world space and the figure has just
      // moved.
      WorldShape body = f.controller->ComputeWorldShape();
      for (BoxCollider* crate : crates)
        ASSERT_FALSE(shapes::Overlaps(body, crate->ComputeWorldShape())) << "leg " << leg;
      ASSERT_FALSE(shapes::Overlaps(body, pillar.ComputeWorldShape())) << "leg " << leg;
      ASSERT_GE(f.transform().Position().y, -1e-5f);
    }
  }
  // Of 400 steps more than 60 must have been cut short; otherwise the overlap checks could pass
  // simply because the walk met nothing.
  EXPECT_GT(hindered, 60);
}

}  // namespace
