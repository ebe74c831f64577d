// The main panel's wallet as a pad drains it (one payment and one money text per physics
// step), a frame of a started game with the scenario's finger holding the stick, and a frame
// in which a scenario walk re-aims along its navigation path.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshSource.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& allocations) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.Allocations()),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_WalletPaymentWithItsText(benchmark::State& state) {
  HeadlessGame game;
  game.Frames(1);
  Panel_Game& panel = *UIManager::Instance->OpenPanel_Game();
  panel.UpdateAddGold(1.0e6f);
  bench::AllocationScope allocations;
  for (auto _ : state) panel.UpdateReduceGold(350.0f / 120.0f);
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_WalletPaymentWithItsText);

void BM_FrameWithTheStickHeld(benchmark::State& state) {
  HeadlessGame game;
  game.RunSeconds(30.0);
  game.Engine().GetInput().HoldStick(30.0f);
  game.Frames(2);
  bench::AllocationScope allocations;
  for (auto _ : state) game.Engine().RunFrame(HeadlessGame::kFrame);
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_FrameWithTheStickHeld);

// A walk that never arrives (the target sits far behind a wall and the figure stands still),
// so every iteration plans the path and re-aims the stick.
void BM_ScenarioWalkReAim(benchmark::State& state) {
  HeadlessGame game;
  game.Frames(1);
  engine::NavMeshSource yard;
  yard.AddRectangle({0, 0, 0}, 60.0f, 60.0f);
  yard.AddObstacle({0, 1, 0}, {30.0f, 2.0f, 1.0f});
  game.Engine().GetNavigation().Build(yard);
  engine::GameObject::Create("Boss").transform().SetPosition({0, 0, -20});
  std::string error;
  app::ScenarioRunner runner(
      *app::ParseScenario(R"({"steps": [{"at": 0, "walk_to": [0, 20]}]})", error), nullptr);
  runner.BeforeFrame(game.Engine());
  bench::AllocationScope allocations;
  for (auto _ : state) runner.BeforeFrame(game.Engine());
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_ScenarioWalkReAim);

}  // namespace
