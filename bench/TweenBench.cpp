// The tween engine under load. Every tween here starts its successor when it completes, so
// tweens are made and finished in every frame, as in play; after a warm-up the pool no longer
// grows and a frame must make no heap allocation (reported as allocs/frame).
//
//   EngineFrameWithTweens/N   one whole engine frame (physics steps, passes, tweens) with N
//                             tweens running: 10,000, and 300 (a busy moment of play)
//   TweenUpdateWithTweens/N   the tween update alone
//   CoffinArcFlights          value tweens that start a rotation tween at every update, as
//                             the coffins' arc flights do
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;  // longer than the longest tween, so the pool is warm

// Reports allocations per frame and the tweens in play; flags a steady state that allocates.
void Report(benchmark::State& state, const bench::AllocationScope& scope, Engine& engine) {
  // Read first: filling in the counters allocates too.
  const double allocations = static_cast<double>(scope.Allocations());
  state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["tweens"] = engine.Tweens().ActiveCount();
  state.counters["pool"] = static_cast<double>(engine.Tweens().PoolSize());
  if (allocations > 0) state.SetLabel("STEADY STATE ALLOCATES");
}

// count objects, each with one running tween of four kinds in turn (move, arc path, local
// rotation, value) lasting 0.2 to 1.2 s; each restarts its object's next tween on completion.
class TweenField {
 public:
  explicit TweenField(int count) {
    objects_.reserve(static_cast<std::size_t>(count));
    values_.assign(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) objects_.push_back(&engine_.GetWorld().CreateObject("Tweened"));
    for (int i = 0; i < count; ++i) Start(i);
    for (int f = 0; f < kWarmUpFrames; ++f) engine_.RunFrame(kFrameSeconds);
  }

  Engine& GetEngine() { return engine_; }

 private:
  void Start(int i) {
    Transform& t = objects_[static_cast<std::size_t>(i)]->transform();
    // Spread evenly over 0.2 to 1.2 s (golden-ratio steps), so that completions spread over
    // the frames as in play instead of arriving in bursts.
    const double spread = static_cast<double>(i + restarts_) * 0.6180339887498949;
    const float seconds = 0.2f + static_cast<float>(spread - std::floor(spread));
    const float side = (++restarts_ + i) % 2 == 0 ? 1.0f : -1.0f;
    const Vector3 end{side * static_cast<float>(i % 17), 0.0f, static_cast<float>(i % 13)};
    auto again = [this, i] { Start(i); };
    auto& tweens = engine_.Tweens();
    switch (i % 4) {
      case 0: tweens.Move(t, end, seconds).SetEase(Ease::OutBack).OnComplete(again); break;
      case 1: {
        const Vector3 from = t.Position();
        std::array<Vector3, 5> arc{};
        for (std::size_t k = 0; k < arc.size(); ++k) {
          const float s = 0.2f * static_cast<float>(k + 1);
          arc[k] = Vector3::LerpUnclamped(from, end, s) + Vector3{0, 4.0f * s * (1 - s), 0};
        }
        tweens.MovePath(t, arc, seconds).SetEase(Ease::Linear).OnComplete(again);
        break;
      }
      case 2: tweens.LocalRotate(t, Vector3{0, side * 90.0f, 0}, seconds).OnComplete(again); break;
      default:
        tweens
            .FloatValue(0, 1, seconds,
                        [this, i](float v) { values_[static_cast<std::size_t>(i)] = v; })
            .OnComplete(again);
        break;
    }
  }

  Engine engine_{{}};
  std::vector<GameObject*> objects_;
  std::vector<float> values_;
  int restarts_ = 0;
};

void EngineFrameWithTweens(benchmark::State& state) {
  TweenField field(static_cast<int>(state.range(0)));
  Engine& engine = field.GetEngine();
  bench::AllocationScope scope;
  for (auto _ : state) engine.RunFrame(kFrameSeconds);
  Report(state, scope, engine);
}
BENCHMARK(EngineFrameWithTweens)->Arg(10000)->Arg(300)->Unit(benchmark::kMicrosecond);

void TweenUpdateWithTweens(benchmark::State& state) {
  TweenField field(static_cast<int>(state.range(0)));
  Engine& engine = field.GetEngine();
  bench::AllocationScope scope;
  for (auto _ : state) {
    engine.GetTime().BeginFrame(kFrameSeconds);
    engine.Tweens().Update(kFrameSeconds, kFrameSeconds);
  }
  Report(state, scope, engine);
}
BENCHMARK(TweenUpdateWithTweens)->Arg(10000)->Arg(300)->Unit(benchmark::kMicrosecond);

// 100 coffins in flight: a 0.5 s value tween moves each along an arc and starts a 0.5 s
// rotation tween at every update, so about 30 rotation tweens per coffin are in play.
class ArcFlights {
 public:
  explicit ArcFlights(int count) {
    for (int i = 0; i < count; ++i) coffins_.push_back(&engine_.GetWorld().CreateObject("Coffin"));
    for (int i = 0; i < count; ++i) Fly(i);
    for (int f = 0; f < kWarmUpFrames; ++f) engine_.RunFrame(kFrameSeconds);
  }
  Engine& GetEngine() { return engine_; }

 private:
  void Fly(int i) {
    auto& tweens = engine_.Tweens();
    Transform* coffin = &coffins_[static_cast<std::size_t>(i)]->transform();
    const Vector3 end{static_cast<float>(i % 7), 0.0f, static_cast<float>(i % 5)};
    coffin->SetLocalRotation(Quaternion::Euler(0, 40.0f, 0));
    tweens
        .FloatValue(
            0, 1, 0.5f,
            [this, coffin, end](float v) {
              const Vector3 p = coffin->Position();
              coffin->SetPosition(Vector3::Lerp(p, end, v) + Vector3{0, 4.0f * (v - v * v), 0});
              engine_.Tweens()
                  .LocalRotate(*coffin, Quaternion::Identity(), 0.5f)
                  .SetEase(Ease::Linear);
            })
        .SetEase(Ease::Linear)
        .OnComplete([this, i] { Fly(i); });
  }

  Engine engine_{{}};
  std::vector<GameObject*> coffins_;
};

void CoffinArcFlights(benchmark::State& state) {
  ArcFlights flights(100);
  Engine& engine = flights.GetEngine();
  bench::AllocationScope scope;
  for (auto _ : state) engine.RunFrame(kFrameSeconds);
  Report(state, scope, engine);
}
BENCHMARK(CoffinArcFlights)->Unit(benchmark::kMicrosecond);

}  // namespace
