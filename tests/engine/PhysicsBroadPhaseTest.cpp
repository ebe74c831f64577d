#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "PhysicsScene.h"
#include "platform/engine/CellTable.h"
#include "platform/engine/ShapeQueries.h"

namespace {

using namespace physics_test;
using PairSet = std::set<std::pair<const Collider*, const Collider*>>;

std::pair<const Collider*, const Collider*> Ordered(const Collider* a, const Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Keeps the set of touching pairs as the events tell it, and checks that stays only come for
// pairs that entered.
class PairTracker : public Behaviour {
 public:
  PairSet* pairs = nullptr;
  int* badStays = nullptr;
  Collider* self = nullptr;

 protected:
  void OnTriggerEnter(Collider& other) override { pairs->insert(Ordered(self, &other)); }
  void OnTriggerStay(Collider& other) override {
    if (!pairs->count(Ordered(self, &other))) ++*badStays;
  }
  void OnTriggerExit(Collider& other) override { pairs->erase(Ordered(self, &other)); }
};

PairSet BruteForce(const std::vector<Collider*>& all) {
  std::vector<WorldShape> world;
  world.reserve(all.size());
  for (Collider* c : all) world.push_back(c->ComputeWorldShape());
  PairSet out;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Collider* a = all[i];
      Collider* b = all[j];
      if (!a->Registered() || !b->Registered()) continue;
      if (!a->IsTrigger() && !b->IsTrigger()) continue;
      if (shapes::Overlaps(world[i], world[j])) out.insert(Ordered(a, b));
    }
  return out;
}

// A yard of mixed shapes moving, jumping, turning, switching off and on, riding on moving
// parents, with one huge ground volume: the events always describe exactly the pairs that a
// test of every pair finds.
TEST(PhysicsBroadPhase, EventsMatchATestOfEveryPairWhileThingsMove) {
  PhysicsScene scene;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spot(-30, 30), size(0.3f, 6), unit(0, 1), angle(0, 360);
  PairSet pairs;
  int badStays = 0;
  std::vector<Collider*> all;
  auto track = [&](Collider& c) {
    auto& t = c.gameObject().AddComponent<PairTracker>();
    t.pairs = &pairs;
    t.badStays = &badStays;
    t.self = &c;
    all.push_back(&c);
  };
  std::vector<GameObject*> carts;
  carts.reserve(6);
  for (int i = 0; i < 6; ++i) carts.push_back(&scene.Object("Cart", {spot(rng), 0, spot(rng)}));
  for (int i = 0; i < 160; ++i) {
    bool trigger = unit(rng) < 0.5f;
    Vector3 at{spot(rng), unit(rng) * 2, spot(rng)};
    Collider* c;
    float kind = unit(rng);
    if (kind < 0.4f) {
      auto& box = scene.Box("B", at, {size(rng), size(rng), size(rng)}, trigger);
      box.transform().SetEulerAngles({0, angle(rng), 0});
      c = &box;
    } else if (kind < 0.7f) {
      c = &scene.Sphere("S", at, size(rng) * 0.3f, trigger);
    } else {
      c = &scene.Capsule("C", at, size(rng) * 0.2f, size(rng), trigger);
    }
    if (i % 10 == 0)
      c->transform().SetParent(
          &carts[static_cast<std::size_t>(i / 10) % carts.size()]->transform());
    track(*c);
  }
  track(scene.Box("Ground", {0, -0.5f, 0}, {300, 1.2f, 300}, true));

  for (int frame = 0; frame < 80; ++frame) {
    for (Collider* c : all) {
      float roll = unit(rng);
      if (roll < 0.15f) {
        c->transform().Translate({unit(rng) - 0.5f, 0, unit(rng) - 0.5f});
      } else if (roll < 0.17f) {
        c->transform().SetPosition({spot(rng), unit(rng) * 2, spot(rng)});
      } else if (roll < 0.18f) {
        c->transform().SetEulerAngles({0, angle(rng), 0});
      } else if (roll < 0.19f && &c->gameObject() != &all.back()->gameObject()) {
        bool on = !c->gameObject().ActiveSelf();
        // Leaving the world ends its pairs without an exit; forget them as a game would.
        if (!on) std::erase_if(pairs, [c](auto& p) { return p.first == c || p.second == c; });
        c->gameObject().SetActive(on);
      }
    }
    for (GameObject* cart : carts) cart->transform().Translate({0.4f, 0, 0.2f});
    scene.Frame();
    ASSERT_EQ(pairs, BruteForce(all)) << "frame " << frame;
  }
  EXPECT_EQ(badStays, 0);
  EXPECT_EQ(pairs.size(), scene.Physics().OverlapCount());
}

// A cell's list keeps its first slots in place and the rest beside them: whatever is added
// and taken out, across that border too, it lists what a plain vector would, in its order
// (queries visit in that order, and the controller's contacts follow it).
TEST(PhysicsBroadPhase, ACellListsItsSlotsInOrderAcrossItsInPlaceRoom) {
  std::mt19937 rng(5);
  engine::SlotList list;
  std::vector<int> model;
  auto listed = [&list] {
    std::vector<int> out;
    auto add = [&out](int slot) { out.push_back(slot); };
    list.ForEach(add);
    return out;
  };
  for (int op = 0; op < 3000; ++op) {
    const auto slot = static_cast<int>(rng() % 24);
    // Grow well past the in-place room, shrink back around its border, and again.
    const bool grow = (op / 400) % 2 == 0;
    if (grow == (rng() % 4 != 0)) {
      if (std::find(model.begin(), model.end(), slot) != model.end()) continue;
      list.PushBack(slot);
      model.push_back(slot);
    } else {
      list.Erase(slot);  // a slot not listed leaves the list as it is
      std::erase(model, slot);
    }
    ASSERT_EQ(listed(), model) << "after step " << op;
    ASSERT_EQ(list.Size(), model.size());
  }
}

}  // namespace
