/*
 * Checks Physics::Raycast against hand-worked distances, against the same ray in a rescaled form,
 * and against a plain search of every collider. A fixed scene covers masks, triggers and the
 * fields of the hit. The repeated-ray tests change the world between casts to catch an answer kept
 * too long, and the short-ray tests put shapes and rays around the borders of the grid's cells.
 * Moves are seen only after a frame or SyncTransforms, so the order of change, step and cast is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/engine/Physics.h"
#include "platform/engine/ShapeQueries.h"

namespace {

using namespace physics_test;

// A layer number, not a mask: the casts turn it into bit 6 with 1 << kMourners.
constexpr int kMourners = 6;

// Along +z from (0, 1, 0): a trigger slab, a mourner's capsule on layer 6, a wall; the ray
// starts inside a ball of its own (the caster's body, also on layer 6).
class PhysicsRaycast : public ::testing::Test {
 protected:
  // Near faces are the centre minus half the depth or the radius: the slab begins at z = 2 - 0.5 =
  // 1.5, the capsule at 3 - 0.4 = 2.6, the wall at 5 - 0.5 = 4.5. The rays along z start at 0, so
  // the tests use these figures as distances; moving a shape means changing them too.
  void SetUp() override {
    scene.Sphere("Self", {0, 1, 0}, 0.5f).gameObject().SetLayer(kMourners);
    scene.Box("Volume", {0, 1, 2}, {2, 2, 1}, true);
    scene.Capsule("Mourner", {0, 1, 3}, 0.4f, 2.0f).gameObject().SetLayer(kMourners);
    scene.Box("Wall", {0, 1, 5}, {4, 2, 1});
    scene.Box("Far", {40, 1, 0}, {1, 2, 1});
    scene.Box("Plinth", {10, 0.5f, 10}, {1, 1, 1});
    auto& turned = scene.Box("Turned", {-10, 1, 0}, {2, 2, 2});
    turned.transform().SetEulerAngles({0, 45, 0});
    // Runs after all placing and turning, because a cast sees positions as of the last step.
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
  // Far begins at 40 - 0.5 = 39.5, and a direction of length 5 has to give the same figure.
  // Plinth's top is at y = 1, four below the start. A square of side 2 turned by 45 degrees
  // reaches half its diagonal towards the ray, so from 5 away its edge is at 5 - 1.414 = 3.586.
  // The ray that is too short ends at 1.0, before the slab at 1.5.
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
    // Fatal, because the lines below would otherwise compare with a null name or read a hit from a
    // cast that met nothing.
    ASSERT_EQ(got, c.expected != nullptr) << c.name;
    if (!got) continue;
    EXPECT_EQ(hit.Name(), c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    // Distance is in world units, so the direction is normalised: (5, 0, 0) times 39.5 would
    // expect x = 197.5 instead of 39.5.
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

// The hit's layer is the object's layer as it is now, a change waiting for the next step or not.
TEST_F(PhysicsRaycast, HitReportsTheLayerTheObjectHasNow) {
  GameObject* mourner = scene.GetEngine().GetWorld().Find("Mourner");
  // The three layers are tried without a step first, then with one after each change. The mask
  // takes every layer, so a change can alter only the reported number, not whether the capsule is
  // hit.
  for (bool step : {false, true})
    for (int layer : {3, kMourners, 0}) {
      mourner->SetLayer(layer);
      if (step) scene.Frame();
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit,
                                   QueryTriggers::Ignore));
      EXPECT_EQ(hit.gameObject, mourner);
      EXPECT_EQ(hit.layer, layer) << (step ? "after a step" : "before a step");
    }
}

TEST_F(PhysicsRaycast, SeesShapesAsOfTheLastStepUntilSynced) {
  GameObject* wall = scene.GetEngine().GetWorld().Find("Wall");
  wall->transform().SetPosition({0, 1, 8});
  RaycastHit hit;
  // Layer 0 without triggers singles out the wall: the slab is a trigger, and the other shapes on
  // the way are on layer 6.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, 1 << 0, hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Takes in the waiting move without a step; the wall now begins at 8 - 0.5 = 7.5.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, 1 << 0, hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(PhysicsRaycast, InactiveObjectsAreNotHit) {
  // No step follows: switching an object off has to count at once, whereas a move waits.
  scene.GetEngine().GetWorld().Find("Volume")->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.Name(), "Mourner");
}

// A queue ray cast again answers for the world as it now stands: each way the world can change
// between two casts of the same ray shows in the second (nothing of the first answer is kept).
TEST(PhysicsRepeatedRay, SeesEveryChangeBetweenTwoCasts) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&, Collider& ahead)> change;
    bool step;             // a physics step after the change
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // The ray starts at z = 3, so Ahead, centred at 5.5 with radius 0.4, is met at 5.1 - 3 = 2.1.
  // Walking on to 6 gives 2.6, and growing to radius 0.8 gives 1.7. The newcomer's near side is at
  // 3.25, hence 0.25; the wall and Far both begin at 4, hence 1.0. The layer past the last is 6 +
  // 32 = 38: a shift wrapping at 32 would turn it back into 6 and match the mask.
  const Case cases[] = {
      {"nothing", [](PhysicsScene&, Collider&) {}, true, "Ahead", 2.1f},
      {"walks on within its cell",
       [](PhysicsScene&, Collider& a) {
         a.transform().SetPosition({0.5f, 1, 6});
       },
       true, "Ahead", 2.6f},
      {"walks off to another cell",
       [](PhysicsScene&, Collider& a) {
         a.transform().SetPosition({10, 1, 5.5f});
       },
       true, nullptr, 0},
      {"steps in from a cell never used",
       [](PhysicsScene& s, Collider&) {
         s.Sphere("Newcomer", {0.5f, 1, 3.5f}, 0.25f).gameObject().SetLayer(kMourners);
       },
       true, "Newcomer", 0.25f},
      {"a wall wider than the cells",
       [](PhysicsScene& s, Collider&) {
         s.Box("Wall", {0.5f, 1, 4.5f}, {400, 2, 1}).gameObject().SetLayer(kMourners);
       },
       true, "Wall", 1.0f},
      {"arrives from afar",
       [](PhysicsScene& s, Collider&) {
         GameObject& far = s.Sphere("Far", {30, 1, 30}, 0.5f).gameObject();
         far.SetLayer(kMourners);
         // Lets Far be taken in at its distant place first; without this step it would simply
         // appear in the ray's path, as the newcomer does.
         s.Frame();
         far.transform().SetPosition({0.5f, 1, 4.5f});
       },
       true, "Far", 1.0f},
      {"changes layer (seen at once)",
       [](PhysicsScene&, Collider& a) { a.gameObject().SetLayer(0); }, false, nullptr, 0},
      {"changes layer, then a step", [](PhysicsScene&, Collider& a) { a.gameObject().SetLayer(0); },
       true, nullptr, 0},
      {"leaves the layer and comes back (seen at once)",
       [](PhysicsScene& s, Collider& a) {
         a.gameObject().SetLayer(0);
         // Settles the sphere on layer 0, so that coming back is a second change, which the next
         // cast has to notice without a step.
         s.Frame();
         a.gameObject().SetLayer(kMourners);
       },
       false, "Ahead", 2.1f},
      {"a layer number past the last one matches no mask",
       [](PhysicsScene&, Collider& a) { a.gameObject().SetLayer(kMourners + 32); }, true, nullptr,
       0},
      {"grows", [](PhysicsScene&, Collider& a) { static_cast<SphereCollider&>(a).SetRadius(0.8f); },
       true, "Ahead", 1.7f},
      {"disabled", [](PhysicsScene&, Collider& a) { a.SetEnabled(false); }, false, nullptr, 0},
      {"deactivated", [](PhysicsScene&, Collider& a) { a.gameObject().SetActive(false); }, false,
       nullptr, 0},
      {"destroyed", [](PhysicsScene&, Collider& a) { GameObject::Destroy(a.gameObject()); }, true,
       nullptr, 0},
      {"becomes a trigger the ray ignores",
       [](PhysicsScene&, Collider& a) { a.SetIsTrigger(true); }, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    // From the first cell along +z into the second, where the one ahead stands.
    auto& ahead = scene.Sphere("Ahead", {0.5f, 1, 5.5f}, 0.4f);
    ahead.gameObject().SetLayer(kMourners);
    // Stays on the masked layer, out of the ray's way, so that layer is not empty when Ahead
    // leaves it or is destroyed.
    scene.Sphere("Elsewhere", {-20, 1, -20}, 0.5f).gameObject().SetLayer(kMourners);
    scene.Frame();
    auto cast = [](RaycastHit& hit) {
      return Physics::Raycast({0.5f, 1, 3}, {0, 0, 1}, 10, 1 << kMourners, hit,
                              QueryTriggers::Ignore);
    };
    RaycastHit hit;
    // The first cast has to meet Ahead, or the second would have no earlier answer to differ from.
    ASSERT_TRUE(cast(hit)) << c.name;
    ASSERT_EQ(hit.Name(), "Ahead") << c.name;
    c.change(scene, ahead);
    if (c.step) scene.Frame();
    const bool got = cast(hit);
    ASSERT_EQ(got, c.expected != nullptr) << c.name;
    if (!got) continue;
    EXPECT_EQ(hit.Name(), c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
  }
}

TEST(PhysicsRepeatedRay, AnEmptyAnswerSeesWhatArrivesBeyondTheCellsUsedSoFar) {
  PhysicsScene scene;
  scene.Sphere("Near", {0.5f, 1, 0.5f}, 0.2f);
  scene.Frame();
  RaycastHit hit;
  const Vector3 from{0.5f, 1, 2}, along{0, 0, 1};
  ASSERT_FALSE(Physics::Raycast(from, along, 30, hit));
  scene.Sphere("Beyond", {0.5f, 1, 22}, 0.5f);
  // No frame runs after the sphere is added, so it has to be found straight away. It begins at z =
  // 21.5, which is 19.5 from the start and within the length of 30.
  ASSERT_TRUE(Physics::Raycast(from, along, 30, hit));
  EXPECT_EQ(hit.Name(), "Beyond");
}

// A yard of figures and volumes that walk, turn, change layer, come and go; rays cast from
// fixed spots at every frame answer exactly as a ray never asked before. (A direction scaled
// by a power of two normalises to the same bits, so that form is a question asked only once.)
TEST(PhysicsRepeatedRay, AnswersAsAFreshRayInABusyYard) {
  PhysicsScene scene;
  // The fixed seed repeats the same draws with a given standard library. Draws inside braces are
  // evaluated left to right; adding or moving one changes everything drawn after it.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0, 1), spot(-10, 10);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "C" + std::to_string(i);
    const Vector3 at{spot(rng), unit(rng) * 2, spot(rng)};
    Collider* c;
    if (i % 3 == 0)
      c = &scene.Box(name, at, {unit(rng) + 0.2f, 1, unit(rng) + 0.2f}, i % 2 == 0);
    else
      c = &scene.Sphere(name, at, 0.2f + unit(rng) * 0.5f, i % 5 == 0);
    c->gameObject().SetLayer(i % 4 == 0 ? kMourners : 0);
    colliders.push_back(c);
  }
  struct Ray {
    Vector3 origin, direction;
    float length;
    int mask;
    QueryTriggers triggers;
  };
  std::vector<Ray> rays;
  rays.reserve(24);
  // Every third ray is 0.4 long, far shorter than a cell; the others run from 1 to 21. The rays
  // that ignore triggers have numbers divisible by 4, so they also take all layers.
  for (int i = 0; i < 24; ++i)
    rays.push_back({{spot(rng), unit(rng) * 2, spot(rng)},
                    {unit(rng) - 0.5f, 0, unit(rng) - 0.5f},
                    i % 3 == 0 ? 0.4f : 1 + unit(rng) * 20,
                    i % 2 == 0 ? Physics::kAllLayers : 1 << kMourners,
                    i % 4 == 0 ? QueryTriggers::Ignore : QueryTriggers::Collide});
  for (int frame = 0; frame < 58; ++frame) {
    for (int n = 0; n < 3; ++n) {
      Collider& c = *colliders[rng() % colliders.size()];
      // One roll picks the change: half are moves, a tenth each flip the layer, the enabled state
      // or the active state, one in twenty flips the trigger flag, and from 0.85 up nothing
      // changes.
      const float roll = unit(rng);
      if (roll < 0.5f)
        c.transform().Translate({unit(rng) - 0.5f, 0, unit(rng) - 0.5f});
      else if (roll < 0.6f)
        c.gameObject().SetLayer(c.Layer() == 0 ? kMourners : 0);
      else if (roll < 0.7f)
        c.SetEnabled(!c.Enabled());
      else if (roll < 0.8f)
        c.gameObject().SetActive(!c.gameObject().ActiveSelf());
      else if (roll < 0.85f)
        c.SetIsTrigger(!c.IsTrigger());
    }
    if (frame % 2 == 0) scene.Frame();                // odd frames change the world between steps
    const float fresh = std::ldexp(1.0f, frame - 8);  // 2^-8 .. 2^49, a new one each frame
    for (std::size_t r = 0; r < rays.size(); ++r) {
      const Ray& ray = rays[r];
      RaycastHit again, once;
      // Nothing changes between the two casts, so a difference can only come from how the ray was
      // answered. On odd frames moves still wait for a step, and both casts have to agree on that
      // too.
      const bool gotAgain =
          Physics::Raycast(ray.origin, ray.direction, ray.length, ray.mask, again, ray.triggers);
      const bool gotOnce = Physics::Raycast(ray.origin, ray.direction * fresh, ray.length, ray.mask,
                                            once, ray.triggers);
      const std::string where = "frame " + std::to_string(frame) + " ray " + std::to_string(r);
      ASSERT_EQ(gotAgain, gotOnce) << where;
      if (!gotOnce) continue;
      EXPECT_EQ(again.collider, once.collider) << where;
      EXPECT_EQ(again.layer, once.layer) << where;
      EXPECT_EQ(again.distance, once.distance) << where;
      EXPECT_TRUE(again.point == once.point && again.normal == once.normal) << where;
    }
  }
}

// What a ray must answer, found the slow way: every collider's exact shape, the nearest hit,
// equally near ones to the older collider.
struct Answer {
  // Null means nothing was met; distance and point then hold only their starting values.
  const Collider* collider = nullptr;
  float distance = 0.0f;
  Vector3 point;
};
// Keeps the best hit so far in one pass over the list, using the exact shape test and no grid.
// Callers step the scene after their last change, so that the shapes computed here agree with
// those the engine holds.
Answer EveryColliderAnswer(const std::vector<Collider*>& colliders, Vector3 origin,
                           Vector3 direction, float length, int mask, QueryTriggers triggers) {
  Answer best;
  const Vector3 dir = direction.Normalized();
  for (const Collider* c : colliders) {
    if (!c->Enabled() || !c->gameObject().ActiveInHierarchy()) continue;
    // Unsigned, so a mask with its top bit set shifts in zeros. For layer 6, mask 64 gives 1 and
    // mask 1 gives 0. Layers must be 0 to 31, as a longer shift is undefined; the callers use 0
    // and 6.
    if (!((static_cast<unsigned>(mask) >> c->Layer()) & 1u)) continue;
    if (c->IsTrigger() && triggers == QueryTriggers::Ignore) continue;
    ShapeRayHit h;
    if (!shapes::Raycast(c->ComputeWorldShape(), origin, dir, length, h)) continue;
    // Testing best.collider first lets the first hit in, which could not beat the starting
    // distance of 0. With two hits at 1.5 and ids 3 and 7, id 3 wins whichever comes first, so the
    // list's order does not matter.
    if (best.collider && (h.distance > best.distance ||
                          (h.distance == best.distance && c->Id() > best.collider->Id())))
      continue;
    best = {c, h.distance, h.point};
  }
  return best;
}

// Returns void because a fatal assertion needs that. A failure leaves only this function, and the
// caller goes on to its next ray. Distances and points must match exactly, with no tolerance.
void ExpectSameAnswer(const std::vector<Collider*>& colliders, Vector3 origin, Vector3 direction,
                      float length, int mask, QueryTriggers triggers, const std::string& where) {
  const Answer want = EveryColliderAnswer(colliders, origin, direction, length, mask, triggers);
  RaycastHit hit;
  const bool got = Physics::Raycast(origin, direction, length, mask, hit, triggers);
  ASSERT_EQ(got, want.collider != nullptr) << where;
  if (!got) return;
  EXPECT_EQ(hit.collider, want.collider) << where << ": " << hit.Name();
  EXPECT_EQ(hit.distance, want.distance) << where;
  EXPECT_TRUE(hit.point == want.point) << where;
}

// Short rays (a figure's look ahead, up to a cell long) meet exactly what a check of every
// collider meets, where the grid's cells meet (every 4 m), across x = 0, along an edge, ending
// on one, down, from inside a shape, and beside colliders too wide for the cells.
TEST(PhysicsShortRay, MeetsWhatEveryColliderCheckMeets) {
  PhysicsScene scene;
  // JustPastAnEdge begins at 4.3 - 0.25 = 4.05, JustBeforeAnEdge ends at 3.7 + 0.2 = 3.9, and
  // BeginningOnAnEdge starts at exactly 4. The braces create the colliders in the order written.
  std::vector<Collider*> colliders = {
      &scene.Sphere("OnEdge", {4, 1, 1}, 0.3f),
      &scene.Capsule("AcrossZero", {0, 0, 2}, 0.4f, 2),
      &scene.Box("OnCorner", {4, 1, 4}, {0.5f, 2, 0.5f}),
      &scene.Box("VolumeOnEdge", {-4, 1, 1}, {1, 2, 1}, true),
      &scene.Sphere("Low", {6, 0.2f, 6}, 0.2f),
      &scene.Sphere("JustPastAnEdge", {4.3f, 1, 9}, 0.25f),
      &scene.Sphere("JustBeforeAnEdge", {3.7f, 1, 11}, 0.2f),
      &scene.Box("BeginningOnAnEdge", {4.25f, 1, 13}, {0.5f, 1, 0.5f}),
      &scene.Box("Ground", {0, -0.05f, 0}, {80, 0.1f, 80}),
      &scene.Box("WideVolume", {0, 3, 0}, {60, 0.2f, 60}, true),
  };
  // Entry 1 is the capsule AcrossZero; an entry added before it would put another collider on this
  // layer.
  colliders[1]->gameObject().SetLayer(kMourners);
  scene.Frame();
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float length;
  };
  // No results are written here, since the full check supplies them. The ray from 3.9 meets the
  // next cell's sphere at 4.05, so 0.15 along; the one back from 4.1 meets its sphere at 3.9,
  // after 0.2. Lengths 4 and 4.01 stand on either side of the length of one cell.
  const Case cases[] = {
      {"up to a sphere on a cell edge", {3.5f, 1, 1}, {1, 0, 0}, 0.4f},
      {"from a cell edge back", {4.3f, 1, 1}, {-1, 0, 0}, 0.4f},
      {"along a cell edge", {4, 1, 0}, {0, 0, 1}, 0.9f},
      {"ending on a cell edge", {3.3f, 1, 1}, {1, 0, 0}, 0.4f},
      {"into the next cell", {3.9f, 1, 9}, {1, 0, 0}, 0.4f},
      {"back into the cell before", {4.1f, 1, 11}, {-1, 0, 0}, 0.4f},
      {"ending where a box in the next cell begins", {3.6f, 1, 13}, {1, 0, 0}, 0.4f},
      {"across x = 0", {-0.6f, 1, 2}, {1, 0, 0}, 0.4f},
      {"across z = 0 backwards", {0, 1, 2.7f}, {0, 0, -1}, 0.4f},
      {"into a corner box diagonally", {3.5f, 1, 3.5f}, {1, 0, 1}, 0.5f},
      {"into a volume on a cell edge", {-3, 1, 1}, {-1, 0, 0}, 0.4f},
      {"down to the ground", {2, 0.3f, 2}, {0, -1, 0}, 0.4f},
      {"down onto a low sphere", {6, 0.7f, 6}, {0, -1, 0}, 0.4f},
      {"up into a wide volume", {1, 2.5f, 1}, {0, 1, 0}, 0.4f},
      {"from inside a sphere", {4, 1, 1}, {0, 0, 1}, 0.4f},
      {"exactly a cell long", {0.5f, 1, 1}, {1, 0, 0}, 4},
      {"just over a cell long", {0.5f, 1, 1}, {1, 0, 0}, 4.01f},
      {"short and meeting nothing", {10, 1, 10}, {1, 0, 0}, 0.4f},
  };
  for (const Case& c : cases)
    for (int mask : {Physics::kAllLayers, 1 << kMourners, 1 << 0})
      for (QueryTriggers triggers : {QueryTriggers::Collide, QueryTriggers::Ignore})
        ExpectSameAnswer(colliders, c.origin, c.direction, c.length, mask, triggers,
                         std::string(c.name) + " mask " + std::to_string(mask));
}

// The same in a yard of random shapes, each ray cast from a random spot along a random heading.
TEST(PhysicsShortRay, MeetsWhatEveryColliderCheckMeetsInARandomYard) {
  PhysicsScene scene;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0, 1), spot(-9, 9);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 120; ++i) {
    const std::string name = "C" + std::to_string(i);
    const Vector3 at{spot(rng), unit(rng) * 2, spot(rng)};
    Collider* c;
    if (i % 3 == 0)
      c = &scene.Box(name, at, {unit(rng) + 0.1f, 1, unit(rng) + 0.1f}, i % 2 == 0);
    else if (i % 3 == 1)
      c = &scene.Sphere(name, at, 0.1f + unit(rng) * 0.4f, i % 5 == 0);
    else
      c = &scene.Capsule(name, at, 0.2f + unit(rng) * 0.2f, 2, i % 7 == 0);
    c->transform().SetEulerAngles({0, unit(rng) * 360, 0});
    c->gameObject().SetLayer(i % 4 == 0 ? kMourners : 0);
    colliders.push_back(c);
  }
  // Nothing moves after this step, so the engine and the full check look at the same yard for all
  // the rays.
  scene.Frame();
  for (int r = 0; r < 3000; ++r) {
    const Vector3 origin{spot(rng), unit(rng) * 2, spot(rng)};
    const Vector3 direction{unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.2f, unit(rng) - 0.5f};
    // A quarter of the rays are 0.4 long and the rest run up to 5, so some are longer than a cell.
    // Numbers divisible by 4 are even, so the 0.4 rays all use the mask of all layers.
    const float length = r % 4 == 0 ? 0.4f : unit(rng) * 5;
    ExpectSameAnswer(
        colliders, origin, direction, length, r % 2 == 0 ? Physics::kAllLayers : 1 << kMourners,
        r % 3 == 0 ? QueryTriggers::Ignore : QueryTriggers::Collide, "ray " + std::to_string(r));
  }
}

}  // namespace
