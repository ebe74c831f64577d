// One physics step of a busy yard: 300 colliders (fences, crates and stones, trigger pads and
// plots, belts with pile volumes), 40 figures walking circles through them, 10 moving trigger
// balls and the player walking with its controller.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/ShapeQueries.h"
#include "platform/engine/SphereCollider.h"

namespace {

using namespace engine;

// What a prop's volume does with a figure standing in it: look for the figure's kind.
class Volume : public Behaviour {
 public:
  int heard = 0;

 protected:
  void OnTriggerEnter(Collider& other) override { Note(other); }
  void OnTriggerStay(Collider& other) override { Note(other); }
  void OnTriggerExit(Collider& other) override { Note(other); }

 private:
  void Note(Collider& other) {
    if (other.gameObject().GetComponent<CapsuleCollider>()) ++heard;
  }
};

// Walks a circle at walking speed (path walkers place themselves directly).
class Circler : public Behaviour {
 public:
  Vector3 centre;
  float radius = 3.0f, angle = 0.0f, speed = 3.0f;

 protected:
  void FixedUpdate() override {
    angle += speed / radius * Time::DeltaTime();
    transform().SetPosition(centre + Vector3{std::cos(angle), 0, std::sin(angle)} * radius);
  }
};

class PlayerWalk : public Behaviour {
 public:
  CharacterController* controller = nullptr;
  float angle = 0.0f;

 protected:
  void FixedUpdate() override {
    angle += 0.5f * Time::DeltaTime();
    controller->SimpleMove(Vector3{std::sin(angle), 0, std::cos(angle)} * 4.0f);
  }
};

struct Yard {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineSetup{});
  std::vector<GameObject*> figures;
  std::vector<WorldShape> laidOut;  // static shapes placed so far
  int colliders = 0;

  explicit Yard(bool moving) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-30, 30), z(-20, 20), size(0.5f, 3), unit(0, 1);
    for (int i = 0; i < 160; ++i) {  // fences, crates, stones
      auto& box = Make("Crate", {x(rng), 0.5f, z(rng)}).AddComponent<BoxCollider>();
      box.SetSize({size(rng), 1, size(rng)});
      box.transform().SetEulerAngles({0, 90 * unit(rng), 0});
      laidOut.push_back(box.ComputeWorldShape());
    }
    for (int placed = 0; placed < 70;) {  // pads, plots, piles: on free ground, as laid out
      GameObject& o = Make("Pad", {x(rng), 0.5f, z(rng)});
      Collider* c;
      if (placed % 3) {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2 + size(rng), 1, 2 + size(rng)});
        c = &box;
      } else {
        c = &o.AddComponent<SphereCollider>();
      }
      c->SetIsTrigger(true);
      if (OnSomething(*c)) {
        o.SetActive(false);
        GameObject::Destroy(o);
        continue;
      }
      o.AddComponent<Volume>();
      laidOut.push_back(c->ComputeWorldShape());
      ++placed;
    }
    for (int i = 0; i < 10; ++i) {  // belts: a solid body and a pile volume beside it
      GameObject& belt = Make("Belt", {x(rng), 0.5f, z(rng)});
      belt.AddComponent<BoxCollider>().SetSize({6, 1, 1.5f});
      GameObject& pile = GameObject::Create("Pile", &belt.transform());
      pile.transform().SetLocalPosition({2, 0, 1.5f});
      pile.AddComponent<BoxCollider>().SetIsTrigger(true);
      pile.AddComponent<Volume>();
    }
    for (int i = 0; i < 39; ++i) {  // walking figures
      GameObject& o = Make("Figure", {x(rng), 0, z(rng)});
      auto& body = o.AddComponent<CapsuleCollider>();
      body.SetCenter({0, 1, 0});
      body.SetRadius(0.4f);
      o.SetLayer(6);
      if (moving) Walk(o, unit(rng) * 6);
      figures.push_back(&o);
    }
    for (int i = 0; i < 10; ++i) {  // coins and coffins in flight
      GameObject& o = Make("Coin", {x(rng), 1, z(rng)});
      o.AddComponent<SphereCollider>().SetIsTrigger(true);
      if (moving) Walk(o, unit(rng) * 6);
    }
    GameObject& player = Make("Player", {0, 0, 0});
    auto& controller = player.AddComponent<CharacterController>();
    controller.SetCenter({0, 1.35f, 0});
    controller.SetHeight(2.7f);
    if (moving) player.AddComponent<PlayerWalk>().controller = &controller;
    colliders = static_cast<int>(engine->Physics().ColliderCount());
    engine->RunFrame(EngineTime::kFixedStep);  // Start every behaviour
  }
  bool OnSomething(const Collider& c) const {
    WorldShape shape = c.ComputeWorldShape();
    for (const WorldShape& s : laidOut)
      if (shapes::Overlaps(s, shape)) return true;
    return false;
  }
  // Takes every collider out of the world (the walkers' own cost, for comparison).
  void DisableColliders() {
    for (const auto& o : engine->GetWorld().Objects())
      for (const auto& k : o->Components())
        if (auto* c = dynamic_cast<Collider*>(k.get())) c->SetEnabled(false);
  }
  GameObject& Make(const char* name, Vector3 at) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    return o;
  }
  void Walk(GameObject& o, float phase) {
    auto& c = o.AddComponent<Circler>();
    c.centre = o.transform().Position();
    c.angle = phase;
  }
};

// A whole engine frame holding one physics step: the walkers' FixedUpdate, then the step.
void BM_PhysicsStepBusyYard(benchmark::State& state) {
  Yard yard(true);
  // Settle: every walker round its circle a few times, the lists at their largest.
  for (int i = 0; i < 3000; ++i) yard.engine->RunFrame(EngineTime::kFixedStep);
  bench::AllocationScope scope;
  for (auto _ : state) yard.engine->RunFrame(EngineTime::kFixedStep);
  const double allocations = static_cast<double>(scope.Allocations());  // before the counters
  state.counters["allocs/step"] = allocations / static_cast<double>(state.iterations());
  state.counters["colliders"] = yard.colliders;
  state.counters["overlaps"] = static_cast<double>(yard.engine->Physics().OverlapCount());
}
BENCHMARK(BM_PhysicsStepBusyYard)->Unit(benchmark::kMicrosecond);

// The same frame with every collider disabled: what the walkers and the frame cost alone.
void BM_SameFrameWithoutColliders(benchmark::State& state) {
  Yard yard(true);
  yard.DisableColliders();
  for (auto _ : state) yard.engine->RunFrame(EngineTime::kFixedStep);
}
BENCHMARK(BM_SameFrameWithoutColliders)->Unit(benchmark::kMicrosecond);

// The same yard standing still: what a step costs when nothing moves.
void BM_PhysicsStepStillYard(benchmark::State& state) {
  Yard yard(false);
  for (auto _ : state) yard.engine->Physics().Step(EngineTime::kFixedStep);
  state.counters["colliders"] = yard.colliders;
}
BENCHMARK(BM_PhysicsStepStillYard)->Unit(benchmark::kMicrosecond);

// What a pad does with a figure: note its coming and going, nothing while it stands there.
class Pad : public Behaviour {
 public:
  int comings = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++comings; }
  void OnTriggerExit(Collider&) override { --comings; }
};

// Figures standing on pads that take no stay (queue spots, plots, a pile of coins), in a row
// 3 m apart, nothing moving: a step of still pairs whose stays nobody hears.
void BM_PhysicsStepStaysNobodyHears(benchmark::State& state) {
  Engine engine(EngineSetup{});
  for (int i = 0; i < 60; ++i) {
    GameObject& pad = GameObject::Create("Pad");
    pad.transform().SetPosition({3.0f * static_cast<float>(i), 0.5f, 0});
    pad.AddComponent<BoxCollider>().SetIsTrigger(true);
    pad.AddComponent<Pad>();
    GameObject& figure = GameObject::Create("Figure");
    figure.transform().SetPosition({3.0f * static_cast<float>(i), 0, 0});
    auto& body = figure.AddComponent<CapsuleCollider>();
    body.SetCenter({0, 1, 0});
    body.SetRadius(0.4f);
  }
  for (int i = 0; i < 10; ++i) engine.RunFrame(EngineTime::kFixedStep);
  for (auto _ : state) engine.Physics().Step(EngineTime::kFixedStep);
  state.counters["overlaps"] = static_cast<double>(engine.Physics().OverlapCount());
}
BENCHMARK(BM_PhysicsStepStaysNobodyHears)->Unit(benchmark::kMicrosecond);

// The mourners' queue ray: 0.4 m forward on layer 6, from every figure.
void BM_QueueRaysBusyYard(benchmark::State& state) {
  Yard yard(true);
  RaycastHit hit;
  for (auto _ : state)
    for (GameObject* f : yard.figures) {
      Vector3 from = f->transform().Position() + Vector3{0, 1, 0.45f};
      benchmark::DoNotOptimize(Physics::Raycast(from, {0, 0, 1}, 0.4f, 1 << 6, hit));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(yard.figures.size()));
}
BENCHMARK(BM_QueueRaysBusyYard)->Unit(benchmark::kMicrosecond);

}  // namespace
