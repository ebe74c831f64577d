// Navigation costs: building the mesh of a 60 x 60 m yard with 40 boxes, and one frame's
// navigation stage (crowd update + transform sync) for a crowd of walking agents.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/RecastNavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshSource.h"

namespace {

using engine::Vector3;

// Ground from -30 to 30 on x and z; 8 x 5 boxes of 2 x 1.5 x 2 m, 7 m apart, every other
// one turned by 30 degrees.
engine::NavMeshSource BoxYard() {
  engine::NavMeshSource source;
  source.AddRectangle({0, 0, 0}, 60.0f, 60.0f);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col)
      source.AddObstacle({-24.5f + 7.0f * static_cast<float>(col), 0.75f,
                          -20.0f + 10.0f * static_cast<float>(row)},
                         {2.0f, 1.5f, 2.0f}, (row + col) % 2 ? 30.0f : 0.0f);
  return source;
}

void BM_BuildMesh60x60With40Boxes(benchmark::State& state) {
  backend::InstallRecastNavigation();
  engine::Engine engine{engine::EngineSetup{}};
  engine::NavMeshSource source = BoxYard();
  double lastMs = 0.0;
  for (auto _ : state) {
    const auto& report = engine.GetNavigation().Build(source);
    if (!report.ok) state.SkipWithError(report.error.c_str());
    lastMs = report.milliseconds;
  }
  state.counters["reported_ms"] = lastMs;
  state.counters["polygons"] = engine.GetNavigation().LastBuild().polygons;
}
BENCHMARK(BM_BuildMesh60x60With40Boxes)->Unit(benchmark::kMillisecond);

// Agents walk back and forth between the yard's two long sides, each on its own lane, so
// the crowd keeps steering around the boxes and past each other.
void BM_NavigationStage(benchmark::State& state) {
  backend::InstallRecastNavigation();
  engine::Engine engine{engine::EngineSetup{}};
  engine.GetNavigation().Build(BoxYard());
  const int count = static_cast<int>(state.range(0));
  struct Walker {
    engine::NavMeshAgent* agent;
    Vector3 ends[2];
    int next;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < count; ++i) {
    float x = -27.0f + 54.0f * static_cast<float>(i) / static_cast<float>(count);
    engine::GameObject& go = engine::GameObject::Create("Walker" + std::to_string(i));
    go.transform().SetPosition({x, 0, -27.0f});
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    walkers.push_back({&agent, {{x, 0, -27.0f}, {-x, 0, 27.0f}}, 1});
    agent.SetDestination(walkers.back().ends[1]);
  }
  engine::Navigation& nav = engine.GetNavigation();
  for (int i = 0; i < 120; ++i) nav.Update(1.0f / 60.0f);  // under way
  for (auto _ : state) {
    nav.Update(1.0f / 60.0f);
    for (Walker& w : walkers) {
      if (w.agent->hasPath() || w.agent->pathPending()) continue;
      w.next = 1 - w.next;
      w.agent->SetDestination(w.ends[w.next]);
    }
  }
}
BENCHMARK(BM_NavigationStage)->Arg(8)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_FindPathAcrossTheYard(benchmark::State& state) {
  backend::InstallRecastNavigation();
  engine::Engine engine{engine::EngineSetup{}};
  engine.GetNavigation().Build(BoxYard());
  std::vector<Vector3> corners;
  corners.reserve(64);
  for (auto _ : state) {
    engine.GetNavigation().FindPath({-28, 0, -28}, {28, 0, 28}, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_FindPathAcrossTheYard)->Unit(benchmark::kMicrosecond);

}  // namespace
