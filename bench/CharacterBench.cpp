// The character manager's per-frame step with the player and 20 figures walking routes the
// way hearse porters do (real "Doktor" objects from the pool, each taking the shared path step
// every frame), and one whole frame of that game with the player walking on the stick.
#include <benchmark/benchmark.h>

#include <array>

#include "AllocationCounter.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/GameFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kWalkers = 20;

// Walks a square of 8 m sides round and round, as a porter walks its route.
class RouteWalker : public Character {
 public:
  std::array<engine::Vector3, 4> route{};
  int index = 0;

  void MyUpdate() override {
    const float left = PathStep(route[static_cast<std::size_t>(index)], 300.0f);
    if (left <= 0.1f) index = (index + 1) % static_cast<int>(route.size());
  }
};

void AddWalkers(CharacterManager& manager) {
  for (int i = 0; i < kWalkers; ++i) {
    engine::GameObject& object = GameFactory::Instance().CreateCharacter("Doktor");
    RouteWalker& walker = object.AddComponent<RouteWalker>();
    const float x = static_cast<float>(i % 5) * 10.0f - 20.0f;
    const float z = static_cast<float>(i / 5) * 10.0f - 20.0f;
    walker.route = {engine::Vector3{x, 0, z}, {x + 8, 0, z}, {x + 8, 0, z + 8}, {x, 0, z + 8}};
    object.transform().SetPosition(walker.route[0]);
    walker.Init(CharacterManager::PorterData(), manager.aiID, Character::kPathWalker);
    manager.CharacterDictionary.Set(manager.aiID, &walker);
    manager.aiID += 1;
  }
}

// Pushes the stick at every physics step, as the floating joystick does while held: the
// player walks round in a wide circle.
class StickHolder : public engine::Behaviour {
 protected:
  void FixedUpdate() override {
    Character* player = *CharacterManager::Instance->CharacterDictionary.Find(0);
    angle_ += 1.0f;
    player->OnMoving({0.0f, 1.0f});
    player->OnRotate(angle_);
  }

 private:
  float angle_ = 0.0f;
};

// A started game (past its one-off timers) with the walkers in it and the player walking.
struct WalkingGame {
  WalkingGame() {
    game.RunSeconds(30.0);
    AddWalkers(*CharacterManager::Instance);
    engine::GameObject::Create("Stick").AddComponent<StickHolder>();
    game.RunSeconds(60.0);  // every route walked and the circle closed a few times
  }
  testing_support::HeadlessGame game;
};

void BM_CharacterManagerTickPlayerAnd20Walkers(benchmark::State& state) {
  WalkingGame w;
  CharacterManager& manager = *CharacterManager::Instance;
  bench::AllocationScope allocations;
  for (auto _ : state) manager.Tick();
  state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(allocations.Allocations()),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharacterManagerTickPlayerAnd20Walkers);

void BM_FrameWithPlayerAnd20Walkers(benchmark::State& state) {
  WalkingGame w;
  bench::AllocationScope allocations;
  for (auto _ : state) w.game.Engine().RunFrame(testing_support::HeadlessGame::kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithPlayerAnd20Walkers);

}  // namespace
