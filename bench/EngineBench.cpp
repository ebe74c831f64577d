// One engine frame (Engine::RunFrame(1/60)) of an empty world and of a world of 1,000
// behaviours doing trivial work, and the heap allocations such a frame makes once the world
// has settled (the target is none).
//
// Allocations are counted by the program's counting operator new (AllocationCounter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Trivial per-frame work: a counter and a little arithmetic on the transform.
class Spinner final : public engine::Behaviour {
 public:
  int updates = 0;

 protected:
  void FixedUpdate() override { angle_ += 0.5f; }
  void Update() override {
    ++updates;
    transform().SetLocalPosition({angle_, 0.0f, static_cast<float>(updates)});
  }

 private:
  float angle_ = 0.0f;
};

// A spinner that also keeps a repeating invocation and a routine going.
class Ticker final : public engine::Behaviour {
 public:
  Ticker() {
    DefineOperation("Tick", [this] { ++ticks_; });
  }

 protected:
  void Start() override {
    InvokeRepeating("Tick", 0.1f, 0.25f);
    StartRoutine(Pulse());
  }

 private:
  engine::Routine Pulse() {
    for (;;) {
      co_await engine::WaitForSeconds{0.5f};
      ++pulses_;
    }
  }
  int ticks_ = 0;
  int pulses_ = 0;
};

void RunFrames(benchmark::State& state, engine::Engine& engine) {
  for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);  // settle: starts, first growth
  bench::AllocationScope allocations;
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}

void BM_FrameOfAnEmptyWorld(benchmark::State& state) {
  engine::Engine engine{engine::EngineSetup{}};
  RunFrames(state, engine);
}
BENCHMARK(BM_FrameOfAnEmptyWorld);

void BM_FrameOfAThousandBehaviours(benchmark::State& state) {
  engine::Engine engine{engine::EngineSetup{}};
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Spinner").AddComponent<Spinner>();
  RunFrames(state, engine);
}
BENCHMARK(BM_FrameOfAThousandBehaviours);

// 1,000 behaviours of which 100 also run a repeating invocation and a routine.
void BM_FrameWithInvocationsAndRoutines(benchmark::State& state) {
  engine::Engine engine{engine::EngineSetup{}};
  for (int i = 0; i < 900; ++i) engine::GameObject::Create("Spinner").AddComponent<Spinner>();
  for (int i = 0; i < 100; ++i) engine::GameObject::Create("Ticker").AddComponent<Ticker>();
  RunFrames(state, engine);
}
BENCHMARK(BM_FrameWithInvocationsAndRoutines);

}  // namespace
