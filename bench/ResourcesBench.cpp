// Cost of making objects from templates: a pool miss instantiates one (a figure-sized tree of
// eight objects with renderers, an animator, an effect and a line), and every scene start
// loads the game's templates once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace {

const char kFigure[] = R"({
  "name": "Figure", "layer": 8,
  "components": [{"type": "Animator", "bools": {"Run": false, "PlayerRun": false, "Dig": false},
                  "clips": [{"name": "Idle", "length": 1.0}, {"name": "Crying", "length": 2.5}]}],
  "children": [
    {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "capsule",
                                     "color": "#445566", "size": [0.6, 1.8, 0.6]}]},
    {"name": "Head", "position": [0, 1.9, 0],
     "components": [{"type": "MeshRenderer", "mesh": "sphere", "size": [0.4, 0.4, 0.4]}]},
    {"name": "CorpsePos", "position": [0, 1.2, 0.5]},
    {"name": "RayPos", "position": [0, 1, 0.3]},
    {"name": "ProgressBarPos", "position": [0, 2.4, 0]},
    {"name": "WaterVertical", "position": [0, 1.8, 0.2],
     "components": [{"type": "ParticleSystem", "color": "#88CCFF", "emissionRate": 12}]},
    {"name": "Line", "components": [{"type": "LineRenderer", "width": 0.3}]}
  ]
})";

// Holds the template file on disk for as long as a benchmark needs it. Both benchmarks declare it
// ahead of the engine, so the engine is destroyed first and the directory is removed after it.
struct BenchAssets {
  BenchAssets() {
    dir = std::filesystem::temp_directory_path() / "qa_resources_bench";
    std::filesystem::create_directories(dir / "Prefabs");
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file, so the whole template is on disk before anything loads it.
    std::ofstream(dir / "Prefabs" / "Figure.json") << kFigure;
    backend::InstallJsonCodec();
  }
  ~BenchAssets() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

void BM_InstantiateFigure(benchmark::State& state) {
  BenchAssets assets;
  engine::Engine engine{engine::EngineSetup{}};
  engine.GetResources().SetAssetDirectory(assets.dir.string());
  // Loaded once ahead of the loop, so reading and parsing the file stay out of the instantiation
  // figure.
  engine::TemplateRef figure = engine.GetResources().Load("Prefabs/Figure");
  for (auto _ : state) {
    engine::GameObject& made = engine.GetResources().Instantiate(*figure);
    benchmark::DoNotOptimize(&made);
    // Destroying the figure is untimed, but it must happen in each pass: otherwise the world would
    // gain eight objects per iteration and later passes would run in an ever larger one.
    state.PauseTiming();
    engine.GetWorld().DestroyImmediate(made);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateFigure);

void BM_LoadFigureTemplate(benchmark::State& state) {
  BenchAssets assets;
  engine::Engine engine{engine::EngineSetup{}};
  engine.GetResources().SetAssetDirectory(assets.dir.string());
  // The file is written once, before the loop, so a pass times the reload and not the writing.
  for (auto _ : state) benchmark::DoNotOptimize(engine.GetResources().Reload("Prefabs/Figure"));
}
BENCHMARK(BM_LoadFigureTemplate);

}  // namespace
