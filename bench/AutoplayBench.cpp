// A whole game autoplayed: a new game in scene ONE, the bot playing (ads granted at once, as on
// the desktop) until both scenes are finished, headless at 60 frames a second in this process.
// Reports the game time it took, the thread's CPU time for all of it and the share of it the
// bot's own looking and deciding took. The target: under 60 s of one core for the whole game.
#include <benchmark/benchmark.h>

#include <ctime>

#include "app/Autoplay.h"
#include "platform/engine/Engine.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr double kLimitSeconds = 6.0 * 3600.0;  // game time after which the run is cut short

void BM_AutoplayWholeGame(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game(GameOptions{.scene = SceneType::ONE, .newGame = true});
    app::Autoplay bot({.ads = true, .adsName = "", .answerAd = nullptr});
    double botSeconds = 0.0;
    const double start = ThreadSeconds();
    while (!bot.Done() && game.Engine().GetTime().GameTime() < kLimitSeconds) {
      const double before = ThreadSeconds();
      bot.BeforeFrame(game.Engine());
      botSeconds += ThreadSeconds() - before;
      game.Frames(1);
    }
    const double total = ThreadSeconds() - start;
    state.counters["game_minutes"] = game.Engine().GetTime().GameTime() / 60.0;
    state.counters["cpu_seconds"] = total;
    state.counters["bot_share_pct"] = total > 0.0 ? 100.0 * botSeconds / total : 0.0;
    state.counters["finished"] = bot.Done() ? 1 : 0;
  }
}
BENCHMARK(BM_AutoplayWholeGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
