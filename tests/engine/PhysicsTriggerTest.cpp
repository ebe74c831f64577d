/*
 * Runs small scenes through the physics step and compares what trigger callbacks report with the
 * expected lines. A test places colliders, attaches recorders to those that should listen, runs
 * frames and reads the scene's log, where each line names the listener, the event and the partner.
 * The log gathers lines until it is cleared, so where a test clears it decides which steps the
 * expected lines cover.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

// A ball of radius 0.5 rolls along x through a 2 m trigger cube at the origin, 0.5 m a step.
TEST(PhysicsTrigger, EnterOnFirstOverlapStayWhileInsideExitOnFirstStepOut) {
  PhysicsScene scene;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = scene.Sphere("Ball", {-3, 0, 0}, 0.5f);
  // Both sides are recorded, so each event gives two lines, one from the volume and one from the
  // ball.
  scene.Record(volume);
  scene.Record(ball);

  struct Row {
    float x;
    Lines heard;
  };
  const Lines enter{"Volume enter Ball", "Ball enter Volume"};
  const Lines stay{"Volume stay Ball", "Ball stay Volume"};
  const Lines exit{"Volume exit Ball", "Ball exit Volume"};
  // The rows build on each other, because stay and exit depend on the overlap the row before left
  // behind. At x = -1.5 the ball ends exactly at the face at -1, at x = -1 it reaches in to -0.5,
  // and at x = 1.5 it only touches the far face, which already counts as out.
  const std::vector<Row> rows = {
      {-2.0f, {}},    {-1.5f, {}},  // touching the face is not overlapping
      {-1.0f, enter}, {-0.5f, stay}, {0.0f, stay}, {1.0f, stay},
      {1.5f, exit},   {2.0f, {}},    {3.0f, {}},
  };
  for (const Row& row : rows) {
    ball.transform().SetPosition({row.x, 0, 0});
    // Clearing before the frame leaves only this step's lines to compare.
    scene.log.Clear();
    scene.Frame();
    EXPECT_EQ(scene.log.lines, row.heard) << "ball at x = " << row.x;
  }
}

TEST(PhysicsTrigger, DeactivatingGivesNoExitAndReactivatingInsideGivesEnterAgain) {
  struct Case {
    const char* name;
    int framesAway;  // 0: back before the next step
  };
  for (Case c : {Case{"away for frames", 3}, Case{"back at once", 0}}) {
    PhysicsScene scene;
    auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = scene.Sphere("Ball", {0, 0, 0}, 0.5f);
    scene.Record(volume);
    // Two frames give the enter and a stay, so the pair is well established before the ball goes
    // away.
    scene.Frames(2);
    scene.log.Clear();

    ball.gameObject().SetActive(false);
    scene.Frames(c.framesAway);
    EXPECT_EQ(scene.log.lines, Lines{}) << c.name;
    ball.gameObject().SetActive(true);
    scene.Frame();
    // Even with no step in between, the return is a new enter and not a stay: leaving the world
    // ends the pair at once.
    EXPECT_EQ(scene.log.lines, Lines{"Volume enter Ball"}) << c.name;
  }
}

TEST(PhysicsTrigger, DisablingTheColliderBehavesLikeDeactivating) {
  PhysicsScene scene;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = scene.Sphere("Ball", {0, 0, 0}, 0.5f);
  scene.Record(volume);
  scene.Frame();
  volume.SetEnabled(false);
  scene.Frame();
  volume.SetEnabled(true);
  scene.Frame();
  // The log was not cleared, so this is the full history: two enters, with neither an exit nor a
  // stay between them. The outer parentheses keep the macro from splitting the list at its comma.
  EXPECT_EQ(scene.log.lines, (Lines{"Volume enter Ball", "Volume enter Ball"}));
  (void)ball;
}

// The volume's enter callback destroys the first ball and deactivates the second, whose own
// pair with the volume comes later in the same step: that pair is skipped, and nothing is
// heard of either ball afterwards.
TEST(PhysicsTrigger, CallbacksMayDestroyAndDeactivateWhatLaterEventsInvolve) {
  PhysicsScene scene;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {4, 2, 2}, true);
  auto& first = scene.Sphere("First", {-1, 0, 0}, 0.5f);
  auto& second = scene.Sphere("Second", {1, 0, 0}, 0.5f);
  scene.Record(first);
  scene.Record(second);
  scene.Record(volume).onEnter = [&](Collider& other) {
    // The callback acts on the first ball only, the partner whose pair comes earlier.
    if (&other != &first) return;
    GameObject::Destroy(first.gameObject());
    second.gameObject().SetActive(false);
  };
  scene.Frames(3);
  // The first ball still hears its own side of the enter, although the volume's callback has just
  // destroyed it.
  EXPECT_EQ(scene.log.lines, (Lines{"Volume enter First", "First enter Volume"}));
  // Only the volume is left: one ball is destroyed and the other inactive.
  EXPECT_EQ(scene.Physics().ColliderCount(), 1u);
}

TEST(PhysicsTrigger, ACallbackMovingAnObjectTakesEffectAtTheNextStep) {
  PhysicsScene scene;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto& ball = scene.Sphere("Ball", {0, 0, 0}, 0.5f);
  scene.Record(volume).onEnter = [&](Collider&) { ball.transform().SetPosition({10, 0, 0}); };
  scene.Frames(3);
  // The first step reports the enter alone, though the ball is moved to x = 10 during it. The
  // second step finds it gone and reports the exit, and the third has nothing to say.
  EXPECT_EQ(scene.log.lines, (Lines{"Volume enter Ball", "Volume exit Ball"}));
}

TEST(PhysicsTrigger, OnlyPairsWithATriggerReportAndAControllerCountsAsASolidCapsule) {
  struct Case {
    const char* name;
    // When controller is set, B is a CharacterController in place of the sphere and secondTrigger
    // is not used.
    bool firstTrigger, secondTrigger, controller;
    bool heard;
  };
  const Case cases[] = {
      {"solid and solid", false, false, false, false},
      {"trigger and solid", true, false, false, true},
      {"trigger and trigger", true, true, false, true},
      {"trigger and controller", true, false, true, true},
      {"solid and controller", false, false, true, false},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    auto& a = scene.Box("A", {0, 0, 0}, {2, 2, 2}, c.firstTrigger);
    Collider* b = nullptr;
    if (c.controller) {
      GameObject& figure = scene.Object("B", {0.5f, 0, 0});
      b = &figure.AddComponent<CharacterController>();
    } else {
      b = &scene.Sphere("B", {0.5f, 0, 0}, 0.5f, c.secondTrigger);
    }
    scene.Record(a);
    scene.Record(*b);
    scene.Frame();
    // Both shapes overlap in each case, so silence can only come from the kinds of the two
    // colliders.
    EXPECT_EQ(!scene.log.lines.empty(), c.heard) << c.name;
  }
}

TEST(PhysicsTrigger, CollidersOfOneObjectDoNotPairWithEachOther) {
  PhysicsScene scene;
  auto& box = scene.Box("Figure", {0, 0, 0}, {1, 1, 1}, true);
  // The box is a trigger, so a collider of another object in this place would be reported.
  box.gameObject().AddComponent<SphereCollider>();
  scene.Record(box);
  scene.Frame();
  EXPECT_TRUE(scene.log.lines.empty());
}

TEST(PhysicsTrigger, ShapesFollowParentsRotationAndScale) {
  PhysicsScene scene;
  // A 1 m cube scaled 4 along its local x and turned 90 degrees: 4 m long along world z.
  GameObject& parent = scene.Object("Belt", {0, 0, 0});
  // The turn sends the long side from x to z: the volume spans -2 to 2 along z but only -0.5 to
  // 0.5 along x. The ball at z = 1.6 is inside, and the one at x = 1.6, reaching in to 1.4, is
  // outside.
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({4, 1, 1});
  GameObject& child = GameObject::Create("Pile", &parent.transform());
  auto& volume = child.AddComponent<BoxCollider>();
  volume.SetIsTrigger(true);
  auto& along = scene.Sphere("AlongZ", {0, 0, 1.6f}, 0.2f);
  auto& across = scene.Sphere("AlongX", {1.6f, 0, 0}, 0.2f);
  scene.Record(volume);
  scene.Frame();
  EXPECT_EQ(scene.log.lines, Lines{"Pile enter AlongZ"});
  // Moving the parent carries the volume onto the other ball.
  scene.log.Clear();
  parent.transform().SetEulerAngles({0, 0, 0});
  scene.Frame();
  // One step reports both changes, and only the parent was touched, never the volume's own
  // transform.
  EXPECT_EQ(scene.log.lines, (Lines{"Pile exit AlongZ", "Pile enter AlongX"}));
  (void)along;
  (void)across;
}

TEST(PhysicsTrigger, EventsComeInTheOrderTheCollidersWereMade) {
  PhysicsScene scene;
  // The names are out of alphabetical order on purpose of the check: the order made is Z, A, M.
  // The centres are at most 0.4 apart with radii of 0.5, so all three pairs overlap.
  auto& late = scene.Sphere("Z", {0, 0, 0}, 0.5f, true);
  auto& early = scene.Sphere("A", {0, 0, 0.2f}, 0.5f, true);
  auto& middle = scene.Sphere("M", {0, 0, 0.4f}, 0.5f, true);
  for (Component* c : {static_cast<Component*>(&late), static_cast<Component*>(&early),
                       static_cast<Component*>(&middle)})
    scene.Record(*c);
  scene.Frame();
  // Pairs are sorted by their earlier collider and then by their later one, and within a pair the
  // earlier collider hears first.
  EXPECT_EQ(scene.log.lines,
            (Lines{"Z enter A", "A enter Z", "Z enter M", "M enter Z", "A enter M", "M enter A"}));
}

// However a collider leaves the world, its pairs are gone at the next step, those with a
// partner that stood still too, and a collider made in its place starts with an enter.
TEST(PhysicsTrigger, ACollidersPairsGoWithItAndANewOneInItsPlaceEnters) {
  struct Case {
    const char* name;
    bool inCallback;  // from the volume's stay, or between frames
    std::function<void(Collider& ball)> leave;
  };
  const std::vector<Case> cases = {
      {"deactivated", false, [](Collider& b) { b.gameObject().SetActive(false); }},
      {"disabled", false, [](Collider& b) { b.SetEnabled(false); }},
      {"destroyed", false, [](Collider& b) { GameObject::Destroy(b.gameObject()); }},
      {"deactivated in a callback", true, [](Collider& b) { b.gameObject().SetActive(false); }},
      {"destroyed in a callback", true, [](Collider& b) { GameObject::Destroy(b.gameObject()); }},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    auto& volume = scene.Box("Volume", {0, 0, 0}, {4, 2, 2}, true);
    auto& ball = scene.Sphere("Ball", {-1, 0, 0}, 0.5f);
    auto& other = scene.Sphere("Other", {1, 0, 0}, 0.5f);
    TriggerRecorder& recorder = scene.Record(volume);
    scene.Frames(2);
    ASSERT_EQ(scene.Physics().OverlapCount(), 2u) << c.name;
    scene.log.Clear();
    // The stay callback runs for each partner, so the flag makes the ball leave once and keeps the
    // callback from using it again after it is destroyed.
    bool left = false;
    auto leave = [&] {
      if (left) return;
      left = true;
      c.leave(ball);
    };
    if (c.inCallback)
      recorder.onStay = [&](Collider&) { leave(); };
    else
      leave();
    scene.Frame();
    recorder.onStay = nullptr;
    // What this step reports differs between the ways of leaving, so its lines are dropped and the
    // next step is the one compared.
    scene.log.Clear();
    scene.Frame();
    EXPECT_EQ(scene.Physics().OverlapCount(), 1u) << c.name;
    EXPECT_TRUE(scene.Physics().Overlapping(volume, other)) << c.name;
    EXPECT_EQ(scene.log.lines, Lines{"Volume stay Other"}) << c.name;

    scene.Sphere("Newcomer", {-1, 0, 0}, 0.5f);  // takes the freed slot
    scene.Frame();
    // The log still holds the stay from the frame before. In the new frame Other comes ahead of
    // Newcomer, which was made later, even though Newcomer stands where the ball was.
    EXPECT_EQ(scene.log.lines,
              (Lines{"Volume stay Other", "Volume stay Other", "Volume enter Newcomer"}))
        << c.name;
    EXPECT_EQ(scene.Physics().OverlapCount(), 2u) << c.name;
  }
}

TEST(PhysicsTrigger, DisabledBehavioursHearNothing) {
  PhysicsScene scene;
  auto& volume = scene.Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  scene.Sphere("Ball", {0, 0, 0}, 0.5f);
  // This disables the recorder and not the collider, so the volume stays in the world and only the
  // listener is off.
  scene.Record(volume).SetEnabled(false);
  scene.Frame();
  EXPECT_TRUE(scene.log.lines.empty());
}

}  // namespace
