// Frames of a started game with all 14 plots built and 30 piles on each, the mourners' queue
// full; and frames while every plot buries a queue of coffins (tombstones dropping, mourners
// called, mourning and leaving, piles paid out). Time per frame and heap allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "props/Coffin.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kPlots = 14;

void BuildPlots(testing_support::HeadlessGame& game, int piles) {
  GameManager& gm = game.Manager();
  for (int id = 0; id < kPlots; ++id) {
    gm.Record().MoneyDic[id] = piles;
    gm.CreateGravePit(id);
  }
}

void FeedCoffins(testing_support::HeadlessGame& game, int perPlot) {
  GameManager& gm = game.Manager();
  PlayerCharacter& player = *CharacterManager::Instance->Player();
  for (int id = 0; id < kPlots; ++id) {
    GravePit* const* pit = gm.GravePitDictionary.Find(id);
    if (!pit || !(*pit)->m_GravePitCoffinManager) continue;
    std::vector<Coffin*> carried;
    for (int i = 0; i < perPlot; ++i) {
      engine::GameObject& object = GameFactory::Instance().CreateCharacter("Coffin");
      Coffin* coffin = object.GetComponent<Coffin>();
      carried.push_back(coffin ? coffin : &object.AddComponent<Coffin>());
    }
    for (int i = 0; i < perPlot; ++i)
      (*pit)->m_GravePitCoffinManager->AddCoffin(carried, player, false);
  }
}

void BM_FrameOfFourteenPlotsWithPilesAndAFullMournerQueue(benchmark::State& state) {
  testing_support::HeadlessGame game;
  game.RunSeconds(1.0);
  BuildPlots(game, 30);
  game.RunSeconds(30.0);  // the queue fills (15 mourners) and the one-off timers pass
  bench::AllocationScope allocations;
  for (auto _ : state) game.Engine().RunFrame(testing_support::HeadlessGame::kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
  state.counters["trigger pairs"] = static_cast<double>(game.Engine().Physics().OverlapCount());
}
BENCHMARK(BM_FrameOfFourteenPlotsWithPilesAndAFullMournerQueue);

// 3000 frames (50 s of game time) of every plot burying: about three burials each.
void BM_FrameWhileFourteenPlotsBury(benchmark::State& state) {
  testing_support::HeadlessGame game;
  game.RunSeconds(1.0);
  BuildPlots(game, 0);
  game.RunSeconds(10.0);
  FeedCoffins(game, 16);
  bench::AllocationScope allocations;
  for (auto _ : state) game.Engine().RunFrame(testing_support::HeadlessGame::kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
  int piles = 0;
  for (int id = 0; id < kPlots; ++id)
    if (GravePit* const* pit = game.Manager().GravePitDictionary.Find(id))
      piles += (*pit)->moneyNum;
  state.counters["piles paid"] = piles;
}
BENCHMARK(BM_FrameWhileFourteenPlotsBury)->Iterations(3000);

}  // namespace
