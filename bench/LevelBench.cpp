// The level's costs: loading a game scene (navigation mesh included), rebuilding the mesh of
// the fully built yard as the game does after each purchase, and one run of the level
// validator over both scenes.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "app/LevelValidator.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Engine.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
  backend::InstallJsonCodec();
  for (auto _ : state) {
    app::LevelScene scene(QA_ASSET_DIR, SceneType::ONE);
    benchmark::DoNotOptimize(&scene);
  }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

void BM_RebuildMeshOfTheFullyBuiltYard(benchmark::State& state) {
  backend::InstallJsonCodec();
  app::LevelScene scene(QA_ASSET_DIR, SceneType::ONE);
  const app::LevelMarkers markers =
      app::ReadLevelMarkers(scene.Engine().GetWorld(), scene.Engine().GetResources().Components());
  scene.BuildEverything(markers);
  engine::Navigation& nav = scene.Engine().GetNavigation();
  for (auto _ : state) {
    const auto& report = nav.BuildFromWorld(scene.Engine().GetWorld());
    if (!report.ok) state.SkipWithError(report.error.c_str());
  }
  state.counters["polygons"] = nav.LastBuild().polygons;
  state.counters["reported_ms"] = nav.LastBuild().milliseconds;
}
BENCHMARK(BM_RebuildMeshOfTheFullyBuiltYard)->Unit(benchmark::kMillisecond);

void BM_ValidateLevel(benchmark::State& state) {
  backend::InstallJsonCodec();
  for (auto _ : state) {
    std::vector<std::string> notes;
    const auto found = app::CheckLevel(QA_ASSET_DIR, notes);
    if (!found.empty()) state.SkipWithError("the level breaks a rule");
  }
}
BENCHMARK(BM_ValidateLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
