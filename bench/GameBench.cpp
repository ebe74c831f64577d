// One frame of a started game (the game scene with its managers, a new game, no figures yet)
// and the heap allocations such a frame makes in steady state (the target is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "support/HeadlessGame.h"

namespace {

void BM_FrameOfAStartedGame(benchmark::State& state) {
  testing_support::HeadlessGame game;
  game.RunSeconds(30.0);  // start-up and the one-off timers (the witch hat at 20 s)
  bench::AllocationScope allocations;
  for (auto _ : state) game.Engine().RunFrame(testing_support::HeadlessGame::kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfAStartedGame);

}  // namespace
