// The physics world recomputes only the shapes whose transforms changed: whatever moves a
// collider (its own transform, any parent, a new parent, coming back into the world, a shape
// field), its cached shape after the next step is the shape its transform gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using namespace physics_test;

// The yards below stay well within 100 m of the origin.
std::map<const Collider*, WorldShape> CachedSolids(PhysicsWorld& physics) {
  // The query covers solids only, so triggers do not appear in the result.
  std::vector<PhysicsWorld::SolidNear> near;
  physics.CollectSolids({{-100, -100, -100}, {100, 100, 100}}, near);
  std::map<const Collider*, WorldShape> out;
  for (const PhysicsWorld::SolidNear& s : near) out[s.collider] = s.shape;
  return out;
}

// Every registered solid of the list is cached exactly as its transform stands.
void ExpectCachedShapesCurrent(PhysicsWorld& physics, const std::vector<Collider*>& colliders,
                               const std::string& when) {
  const auto cached = CachedSolids(physics);
  for (const Collider* c : colliders) {
    // A collider that is out of the world has no cached shape to compare, and a trigger would look
    // missing among the solids.
    if (!c->Registered() || c->IsTrigger()) continue;
    auto it = cached.find(c);
    // A failed assertion here returns from this helper only; the calling test goes on unless it
    // checks for failure itself.
    ASSERT_NE(it, cached.end()) << when << ": " << c->gameObject().Path() << " not in the grid";
    // The expected shape is computed afresh from the transform, so a change the world missed shows
    // up as a difference.
    EXPECT_TRUE(it->second.SameAs(c->ComputeWorldShape()))
        << when << ": " << c->gameObject().Path() << " has a stale shape";
  }
}

// Yard > Cart > Crate > Box, a second root Shed, a ball on the cart.
struct Hierarchy {
  explicit Hierarchy(PhysicsScene& scene)
      : yard(scene.Object("Yard", {0, 0, 0})),
        shed(scene.Object("Shed", {20, 0, 0})),
        cart(GameObject::Create("Cart", &yard.transform())),
        crate(GameObject::Create("Crate", &cart.transform())),
        box(crate.AddComponent<BoxCollider>()),
        ball(cart.AddComponent<SphereCollider>()) {}
  // The members are initialised in this order, which the constructor needs: the cart takes the
  // yard as parent, the crate takes the cart, and the colliders need their objects to exist.
  GameObject& yard;
  GameObject& shed;
  GameObject& cart;
  GameObject& crate;
  BoxCollider& box;
  SphereCollider& ball;
};

TEST(PhysicsSync, EveryWayOfMovingAColliderReachesItsCachedShape) {
  // Each case changes the yard in turns, with a physics step after each turn.
  using Turn = std::function<void(Hierarchy&)>;
  struct Case {
    const char* name;
    std::vector<Turn> turns;
  };
  // The lambdas capture nothing and work only on the Hierarchy they are given, so each case starts
  // from a fresh one. A turn may hold several changes, which then reach the world in a single
  // step.
  const std::vector<Case> cases = {
      {"the root two levels up moves", {[](Hierarchy& h) {
         h.yard.transform().Translate({3, 0, 1});
       }}},
      {"the parent turns", {[](Hierarchy& h) {
         h.cart.transform().SetEulerAngles({0, 40, 0});
       }}},
      {"the parent grows", {[](Hierarchy& h) {
         h.cart.transform().SetLocalScale({2, 1, 3});
       }}},
      {"moved to another root keeping the world layout, then that root moves",
       {[](Hierarchy& h) { h.crate.transform().SetParent(&h.shed.transform(), true); },
        [](Hierarchy& h) {
          // The crate hangs under the shed by now, so this move must reach the box although the
          // crate was first made under the cart.
          h.shed.transform().Translate({0, 0, 7});
        }}},
      {"moved to another root keeping the local layout, then that root turns",
       {[](Hierarchy& h) { h.cart.transform().SetParent(&h.shed.transform(), false); },
        [](Hierarchy& h) {
          h.shed.transform().SetEulerAngles({0, 30, 0});
        }}},
      {"cut loose, then the old parent moves and the crate itself moves",
       {[](Hierarchy& h) { h.crate.transform().SetParent(nullptr, false); },
        [](Hierarchy& h) {
          // The crate is a root now, so this move carries the ball and must leave the box where it
          // is.
          h.cart.transform().Translate({5, 0, 0});
        },
        [](Hierarchy& h) {
          h.crate.transform().Translate({0, 0, 1});
        }}},
      {"taken off the cart within the yard, then the cart and the yard move",
       {[](Hierarchy& h) { h.crate.transform().SetParent(&h.yard.transform(), true); },
        [](Hierarchy& h) {
          // The crate has become the cart's sibling: this turn moves the ball alone, and the next
          // one moves the ball and the box together.
          h.cart.transform().Translate({0, 0, 2});
        },
        [](Hierarchy& h) {
          h.yard.transform().Translate({0, 0, 2});
        }}},
      {"the parent moves while the crate is out of the world, then it comes back",
       {[](Hierarchy& h) {
          // The box is unregistered when its parent moves, so the check after this turn skips it
          // and looks at the ball. Coming back in the next turn has to pick up the move that was
          // made meanwhile.
          h.crate.SetActive(false);
          h.cart.transform().Translate({0, 0, -4});
        },
        [](Hierarchy& h) { h.crate.SetActive(true); },
        [](Hierarchy& h) {
          h.yard.transform().Translate({1, 0, 0});
        }}},
      {"the collider is disabled, its parent moves, it is enabled, the parent moves again",
       {[](Hierarchy& h) {
          // All three changes fall between two steps, so the world never steps with the box
          // missing, yet its shape must be the one for 90 degrees.
          h.box.SetEnabled(false);
          h.yard.transform().SetEulerAngles({0, 90, 0});
          h.box.SetEnabled(true);
        },
        [](Hierarchy& h) {
          h.yard.transform().SetEulerAngles({0, 45, 0});
        }}},
      {"shape fields change on still objects",
       {[](Hierarchy& h) {
          // No transform changes in this case, so the setters themselves have to get the shape
          // recomputed.
          h.box.SetCenter({0, 1, 0});
          h.ball.SetRadius(2);
        },
        [](Hierarchy& h) {
          h.box.SetSize({3, 1, 1});
        }}},
      {"a capsule's and a controller's fields change, the capsule's while it is out of the world",
       {[](Hierarchy& h) {
          h.crate.AddComponent<CapsuleCollider>();
          h.crate.AddComponent<CharacterController>();
        },
        [](Hierarchy& h) {
          auto& capsule = *h.crate.GetComponent<CapsuleCollider>();
          capsule.SetRadius(0.25f);
          capsule.SetHeight(3);
          capsule.SetCenter({0, 0.5f, 0});
          auto& controller = *h.crate.GetComponent<CharacterController>();
          controller.SetRadius(0.3f);
          controller.SetHeight(1.8f);
          controller.SetCenter({0, 0.9f, 0});
        },
        [](Hierarchy& h) {
          auto& capsule = *h.crate.GetComponent<CapsuleCollider>();
          // The fields are set while the collider is disabled, so enabling it must bring in the
          // new shape and not the one cached before.
          capsule.SetEnabled(false);
          capsule.SetHeight(5);
          capsule.SetRadius(1);
          capsule.SetEnabled(true);
          h.crate.SetActive(false);
          // The controller is out of the world here because its whole object is inactive, not
          // because it was disabled itself.
          h.crate.GetComponent<CharacterController>()->SetHeight(4);
          h.crate.SetActive(true);
        },
        [](Hierarchy& h) {
          h.yard.transform().Translate({0, 0, 3});
        }}},
      {"a second collider arrives under a moving parent",
       {[](Hierarchy& h) { h.crate.AddComponent<CapsuleCollider>(); },
        [](Hierarchy& h) {
          h.yard.transform().Translate({1, 0, 0});
        }}},
      {"the crate moves and is destroyed in one frame, the parent moves",
       {[](Hierarchy& h) {
          // The crate still has an unsynced move when it is destroyed, and the step after that has
          // to cope with both.
          h.crate.transform().Translate({1, 0, 0});
          GameObject::Destroy(h.crate);
        },
        [](Hierarchy& h) {
          h.cart.transform().Translate({1, 0, 0});
        }}},
  };
  PhysicsScene scene;
  for (const Case& c : cases) {
    Hierarchy h(scene);
    // This frame caches the starting shapes, so what the turns test is an update and not a first
    // computation.
    scene.Frame();
    bool crateGone = false;
    for (std::size_t turn = 0; turn < c.turns.size(); ++turn) {
      c.turns[turn](h);
      // The flag is read before the frame, while the crate can still be asked. Once it is set, the
      // short circuit keeps later turns from touching the destroyed crate.
      crateGone = crateGone || h.crate.DestroyPending();
      scene.Frame();
      // The list is built again after each frame because a turn may have added colliders to the
      // crate.
      std::vector<Collider*> all{&h.ball};
      if (!crateGone)
        for (auto& component : h.crate.Components())
          if (auto* collider = dynamic_cast<Collider*>(component.get())) all.push_back(collider);
      ExpectCachedShapesCurrent(scene.Physics(), all,
                                std::string(c.name) + ", turn " + std::to_string(turn + 1));
    }
    if (!crateGone) GameObject::Destroy(h.crate);  // wherever it went
    GameObject::Destroy(h.yard);
    GameObject::Destroy(h.shed);
    // All cases share one scene, so the destroyed yard goes through a frame before the next one is
    // built.
    scene.Frame();
  }
}

TEST(PhysicsSync, ARandomYardOfNestedMovingCollidersKeepsEveryShapeCurrent) {
  PhysicsScene scene;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0, 1), spot(-15, 15), angle(0, 360);
  // n must not be 0. The first object is made without a pick, and each destroy below is followed
  // by a new object, so the list is not empty when it is picked from.
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<GameObject*> objects;
  std::vector<Collider*> colliders;
  // Makes an object under the given parent, or a root for null. About 70% get a collider, half of
  // them boxes and half spheres; the others are bare links in the tree.
  auto make = [&](Transform* parent) {
    GameObject& o = GameObject::Create("O", parent);
    o.transform().SetLocalPosition({spot(rng), unit(rng), spot(rng)});
    objects.push_back(&o);
    if (unit(rng) < 0.7f) {
      Collider* c = unit(rng) < 0.5f ? static_cast<Collider*>(&o.AddComponent<BoxCollider>())
                                     : &o.AddComponent<SphereCollider>();
      colliders.push_back(c);
    }
  };
  for (int i = 0; i < 60; ++i)
    make(objects.empty() || unit(rng) < 0.3f ? nullptr
                                             : &objects[pick(objects.size())]->transform());
  // A volume over the whole yard whose stays shove things about in the middle of the step.
  auto& volume = scene.Box("Volume", {0, 0, 0}, {40, 10, 40}, true);
  auto& shover = scene.Record(volume);
  scene.log.Clear();
  // The shove comes after the step has begun, so the cached shapes can be behind the transforms
  // when the frame ends.
  shover.onEnter = [&](Collider& other) { other.transform().Translate({0.5f, 0, 0}); };

  for (int frame = 0; frame < 120; ++frame) {
    for (int n = 0; n < 6; ++n) {
      GameObject& o = *objects[pick(objects.size())];
      // One roll picks the change: 40% move, 15% turn, 15% get a new parent, 10% switch active, 5%
      // scale. From 0.85 to 0.9 the first component is switched if it is a collider; an object
      // with no components falls through to the destroy branch instead. From 0.95 up nothing
      // happens.
      float roll = unit(rng);
      if (roll < 0.4f) {
        o.transform().Translate({unit(rng) - 0.5f, 0, unit(rng) - 0.5f});
      } else if (roll < 0.55f) {
        o.transform().SetEulerAngles({0, angle(rng), 0});
      } else if (roll < 0.7f) {
        // The pick may be the object itself or one of its own descendants.
        Transform* parent =
            unit(rng) < 0.2f ? nullptr : &objects[pick(objects.size())]->transform();
        o.transform().SetParent(parent, unit(rng) < 0.5f);  // a cycle is refused
      } else if (roll < 0.8f) {
        o.SetActive(!o.ActiveSelf());
      } else if (roll < 0.85f) {
        o.transform().SetLocalScale({1 + unit(rng), 1, 1 + unit(rng)});
      } else if (roll < 0.9f && !o.Components().empty()) {
        if (auto* c = dynamic_cast<Collider*>(o.Components().front().get()))
          c->SetEnabled(!c->Enabled());
      } else if (roll < 0.95f) {
        // Both lists drop the whole subtree before the destroy, since their pointers would dangle
        // afterwards. This relies on IsChildOf being true for the object itself, so that o leaves
        // the lists too.
        std::erase_if(colliders, [&o](Collider* c) {
          return c->gameObject().transform().IsChildOf(o.transform());
        });
        std::erase_if(objects,
                      [&o](GameObject* g) { return g->transform().IsChildOf(o.transform()); });
        o.transform().Translate({1, 0, 0});  // a change the destroyed subtree never syncs
        GameObject::Destroy(o);
        make(nullptr);
      }
    }
    scene.Frame();
    // Shoves made by the step's own callbacks are picked up by the next sync.
    scene.Physics().SyncTransforms();
    ExpectCachedShapesCurrent(scene.Physics(), colliders, "frame " + std::to_string(frame));
    // Stops at the first bad frame, as later ones would mostly repeat the same stale shape.
    if (HasFailure()) return;
  }
}

TEST(PhysicsSync, AWorldThatMeetsAnotherWorldsTreeStillKeepsItsShapesCurrent) {
  // A second physics world beside the engine's, watching a child of a tree the engine's world
  // already watches: it can no longer be told which of them moved, so it looks at all of them.
  PhysicsScene scene;
  auto& cart = scene.Box("Cart", {0, 0, 0}, {1, 1, 1});
  GameObject& crateObject = GameObject::Create("Crate", &cart.transform());
  auto& crate = crateObject.AddComponent<BoxCollider>();
  scene.Frame();
  PhysicsWorld other;
  // Disabling takes the crate out of the engine's world before the other world adds it.
  crate.SetEnabled(false);
  other.Add(crate);
  cart.transform().Translate({3, 0, 0});
  scene.Frame();
  // The engine's world has already stepped past the cart's move by now, so this world must notice
  // it on its own.
  other.Step(EngineTime::kFixedStep);
  ExpectCachedShapesCurrent(scene.Physics(), {&cart}, "the engine's world");
  ExpectCachedShapesCurrent(other, {&crate}, "the other world");
  // The crate outlives the other world, so it is taken out before that world is destroyed at the
  // end of the test.
  other.Remove(crate);
}

}  // namespace
