// The window's per-frame work on the CPU before GL: walking the scene into the render queue
// for a fully built yard (bench/assets: 14 plots, 4 belts with full piles, 2 incinerators, 6
// hearses with porters, 6 staff, 15 mourners with tears, 6 families, trees, pads, a HUD), with
// its allocations per frame (a steady frame makes none). The GL side is measured by the
// program itself: quietacres --assets bench/assets --bench-frames N (under a display).
#include <benchmark/benchmark.h>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/window/RenderQueue.h"
#include "platform/backend/window/SceneCollector.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

#include "AllocationCounter.h"

namespace {

struct BusyYard {
  engine::Engine engine{engine::EngineSetup{}};
  backend::SceneCollector collector;
  backend::RenderQueue queue;

  BusyYard() {
    backend::InstallJsonCodec();
    engine.GetResources().SetAssetDirectory(std::string(QA_ASSET_DIR) + "/../bench/assets");
    engine.GetResources().LoadScene("GameScene");
    engine.GetUI().SetScreenSize(1280, 720);
    engine.RunFrame(1.0f / 60.0f);
  }
  void Collect() {
    collector.Collect(engine.GetWorld(), &engine.GetUI(), engine::Camera::Main(),
                      engine.GetTime().GameTime(), 1280.0f / 720.0f, queue);
  }
};

void BM_CollectBusyYard(benchmark::State& state) {
  BusyYard yard;
  yard.Collect();  // the queue's vectors find their size
  bench::AllocationScope allocations;
  for (auto _ : state) {
    yard.Collect();
    benchmark::DoNotOptimize(yard.queue.MeshCount());
  }
  state.counters["instances"] = static_cast<double>(yard.queue.MeshCount());
  state.counters["particles"] = static_cast<double>(yard.queue.particles.size());
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollectBusyYard);

}  // namespace
