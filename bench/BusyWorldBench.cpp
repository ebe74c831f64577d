// The busy world: a stored game with every pad the unlock chain opens bought (all 14 plots,
// all 4 belts, the offices, the piggy bank, the incinerators) and the staff office's upgrades at
// their top level (six workers), started again from its saved record; hearses come in pairs until
// six are on the road, mourners fill their queue, and a scripted player works the chain through the
// joystick (the scenario runner's walk_to): it takes coffins at the fullest belt pile, lays them at
// the plot with the shortest queue and collects a plot's money piles once enough lie there. Both
// incinerators burn: their shelves start the stretch full (24 urns), a feeder between frames keeps
// coffins waiting in their queues, and each one's urn carrier serves its stream of up to 6
// families.
//
// Each benchmark runs a stretch of simulated time after a warm-up and reports, per frame of
// game logic plus its physics steps: mean and p99 cost (the thread's CPU time, less what the
// clock reading itself takes), heap allocations, and the mean cost of its first and last ten
// minutes (the hour), so a cost that grows with game time shows. Allocations are also counted
// apart for the steady frames, those that built no new object (the world held no more objects
// after the frame than ever before it): a frame in which the pool had to build a new pile or
// figure from its template is the world growing, and every other frame must allocate nothing. The
// player's driver runs between frames and is timed apart. Peak RSS is the process's. What the world
// holds before and after the stretch (objects, colliders, trigger pairs, tweens, piles) is reported
// too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "characters/CharacterManager.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "props/CineraryCasketManager.h"
#include "props/CineraryCasketMoney.h"
#include "props/Coffin.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "props/Money.h"
#include "support/BusyWorld.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::BuildEverything;
using testing_support::GameOptions;
using testing_support::HeadlessGame;

// The CPU time of this thread in microseconds: frame costs on one core, whatever else the
// machine runs meanwhile.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// What one reading of the clock adds to an interval (a system call of about a microsecond).
double ClockOverheadMicros() {
  std::vector<double> gaps(1001);
  for (double& gap : gaps) {
    const double a = ThreadMicros();
    gap = ThreadMicros() - a;
  }
  std::nth_element(gaps.begin(), gaps.begin() + 500, gaps.end());
  return gaps[500];
}

constexpr int kFramesPerMinute = 3600;
constexpr double kWarmUpSeconds = 90.0;  // hearse pairs until six are out, the queue full
constexpr int kPilesWorthCollecting = 10;

// Walks the player about the yard the way a player works the chain.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(GameManager& gm) : gm_(gm) {}

  // Before every frame: steer the walk in progress, or pick the next errand.
  void BeforeFrame(engine::Engine& engine) {
    if (runner_ && runner_->Walking()) {
      runner_->BeforeFrame(engine);
      return;
    }
    if (!CharacterManager::Instance || !CharacterManager::Instance->Player()) return;
    PlayerCharacter& player = *CharacterManager::Instance->Player();
    if (laying_ && !player.CoffinStack.empty() && HasRoom(*laying_)) return;  // still laying
    laying_ = nullptr;
    if (!player.CoffinStack.empty()) {
      if (GravePitCoffinManager* queue = ShortestQueue()) {
        laying_ = queue;
        WalkTo(engine, queue->transform().Position());
      }
      return;
    }
    if (GravePit* plot = RichestPlot(); plot && plot->moneyNum >= kPilesWorthCollecting) {
      WalkTo(engine, plot->MoneyList.front()->transform().Position());
      return;
    }
    if (CoffinController* pile = FullestPile()) WalkTo(engine, pile->transform().Position());
  }

 private:
  void WalkTo(engine::Engine& engine, engine::Vector3 target) {
    app::ScenarioStep step;
    step.kind = app::ScenarioStep::Kind::WalkTo;
    step.point = engine::Vector2{target.x, target.z};
    runner_.emplace(app::Scenario{{step}}, [](std::string_view) { return false; });
    runner_->BeforeFrame(engine);
  }

  static bool HasRoom(const GravePitCoffinManager& queue) {
    return static_cast<int>(queue.CoffinStack.size()) < queue.m_Count;
  }

  // The plot with the fewest coffins waiting (a burial counts as one), the search starting
  // one plot further each time so that every plot gets its share.
  GravePitCoffinManager* ShortestQueue() {
    GravePitCoffinManager* best = nullptr;
    std::size_t bestLoad = 0;
    const std::size_t count = gm_.GravePitDictionary.Count();
    auto plots = gm_.GravePitDictionary.begin();
    for (std::size_t k = 0; k < count; ++k) {
      GravePit* pit = plots[static_cast<std::ptrdiff_t>((nextPlot_ + k) % count)].second;
      GravePitCoffinManager* queue = pit->m_GravePitCoffinManager;
      if (!queue || !HasRoom(*queue)) continue;
      const std::size_t load = queue->CoffinStack.size() + (pit->isBury ? 1 : 0);
      if (!best || load < bestLoad) {
        best = queue;
        bestLoad = load;
      }
    }
    ++nextPlot_;
    return best;
  }

  GravePit* RichestPlot() {
    GravePit* best = nullptr;
    for (auto& [id, pit] : gm_.GravePitDictionary)
      if (!pit->MoneyList.empty() && (!best || pit->moneyNum > best->moneyNum)) best = pit;
    return best;
  }

  CoffinController* FullestPile() {
    CoffinController* best = nullptr;
    for (ConveyorBelt* belt : gm_.ConveyorBeltsList) {
      CoffinController* pile = belt->coffinController;
      if (pile && (!best || pile->CoffinStack.size() > best->CoffinStack.size())) best = pile;
    }
    return best;
  }

  GameManager& gm_;
  std::optional<app::ScenarioRunner> runner_;
  GravePitCoffinManager* laying_ = nullptr;
  std::size_t nextPlot_ = 0;
};

// Keeps coffins waiting in every incinerator's queue (as staff workers would bring them), and
// fills the shelves once, so that the line burns and its carriers and families are busy.
class FurnaceFeeder {
 public:
  static constexpr std::size_t kWaiting = 2;  // coffins kept in each queue

  explicit FurnaceFeeder(GameManager& gm) : gm_(gm) {}

  void FillShelves() {
    for (Incinerator* incinerator : gm_.IncineratorList)
      while (!incinerator->m_CineraryCasketManager->isMax)
        incinerator->m_CineraryCasketManager->AddCineraryCasket();
  }
  void BeforeFrame() {
    PlayerCharacter& hands = *CharacterManager::Instance->Player();
    for (Incinerator* incinerator : gm_.IncineratorList) {
      IncineratorCoffinManager& queue = *incinerator->m_CoffinManager;
      while (queue.CoffinStack.size() < kWaiting) {
        carried_.assign(1, GameFactory::Instance().CreateProps<Coffin>("Coffin"));
        queue.TakeOneFrom(carried_, hands, true);
        hands.EquipmentProps();  // the player's own slots are not the feeder's
        ++fed_;
      }
    }
  }
  std::size_t Fed() const { return fed_; }

 private:
  GameManager& gm_;
  std::vector<Coffin*> carried_;
  std::size_t fed_ = 0;
};

double Mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += v[i];
  return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// What the world holds: a cost that grows with game time shows here first.
struct WorldSize {
  std::size_t objects, colliders, pairs, tweens, invocations, piles, urnPiles;
};

WorldSize SizeOf(engine::Engine& engine, GameManager& gm) {
  std::size_t piles = 0;
  for (auto& [id, pit] : gm.GravePitDictionary) piles += pit->MoneyList.size();
  return {engine.GetWorld().Objects().size(),
          engine.Physics().ColliderCount(),
          engine.Physics().OverlapCount(),
          static_cast<std::size_t>(engine.Tweens().ActiveCount()),
          engine.GetInvocations().PendingCount() + engine.GetInvocations().RoutineCount(),
          piles,
          gm.cineraryCasketMoney ? gm.cineraryCasketMoney->MoneyList.size() : 0};
}

// The store's changes go to the real store. Its commits either run, each timed in the
// thread's CPU time (the durable commit of a save is storage work, not game logic: the hour
// reports the frame with and without it), or are skipped (what a save costs before its commit).
class WatchedStore final : public engine::SettingsStore {
 public:
  enum class Commits { Timed, Skipped };
  struct CommitTime {
    std::size_t count = 0;
    double micros = 0.0;
  };
  WatchedStore(std::unique_ptr<engine::SettingsStore> real, Commits commits, CommitTime* time)
      : real_(std::move(real)), commits_(commits), time_(time) {}
  bool HasKey(std::string_view key) const override { return real_->HasKey(key); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return real_->GetString(key, fallback);
  }
  float GetFloat(std::string_view key, float fallback) const override {
    return real_->GetFloat(key, fallback);
  }
  void CopyString(std::string_view key, std::string& out,
                  std::string_view fallback) const override {
    real_->CopyString(key, out, fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    real_->SetString(key, value);
  }
  void SetFloat(std::string_view key, float value) override { real_->SetFloat(key, value); }
  bool Flush() override {
    if (commits_ == Commits::Skipped) return true;
    const double start = ThreadMicros();
    const bool flushed = real_->Flush();
    time_->micros += ThreadMicros() - start;
    ++time_->count;
    return flushed;
  }
  std::vector<std::pair<std::string, Value>> All() const override { return real_->All(); }

 private:
  std::unique_ptr<engine::SettingsStore> real_;
  Commits commits_;
  CommitTime* time_;
};

// The busy world's stored game, built and started again from its record.
struct StoredBusyWorld {
  static GameOptions Built(const testing_support::TempDir& dir, WatchedStore::Commits commits,
                           WatchedStore::CommitTime* time) {
    BuildEverything(dir.Str());
    GameOptions options;
    options.dataDir = dir.Str();
    options.newGame = false;
    options.wrapStore = [commits, time](std::unique_ptr<engine::SettingsStore> real) {
      return std::make_unique<WatchedStore>(std::move(real), commits, time);
    };
    return options;
  }
  explicit StoredBusyWorld(WatchedStore::Commits commits = WatchedStore::Commits::Timed)
      : game{Built(dir, commits, &commitTime)} {}
  WatchedStore::CommitTime commitTime;  // before game: the store writes into it
  testing_support::TempDir dir;
  HeadlessGame game;  // after dir: the store is built first, then started
};

void RunBusyWorld(benchmark::State& state, int minutes) {
  StoredBusyWorld world;
  HeadlessGame& game = world.game;
  GameManager& gm = game.Manager();
  gm.Record().currencyData.gold = 0.0f;
  ScriptedPlayer player(gm);
  FurnaceFeeder feeder(gm);
  engine::Engine& engine = game.Engine();
  game.Frames(1);  // the stored world is built, and the mesh again round it
  feeder.FillShelves();
  const double warmUpEnd = engine.GetTime().GameTime() + kWarmUpSeconds;
  while (engine.GetTime().GameTime() < warmUpEnd) {
    player.BeforeFrame(engine);
    feeder.BeforeFrame();
    engine.RunFrame(HeadlessGame::kFrame);
  }
  const std::size_t fedBefore = feeder.Fed();
  const int owedBefore = gm.cineraryCasketMoney ? gm.cineraryCasketMoney->moneyNum : 0;

  const WorldSize before = SizeOf(engine, gm);
  const WatchedStore::CommitTime commitsBefore = world.commitTime;
  const std::size_t frames = static_cast<std::size_t>(minutes) * kFramesPerMinute;
  std::vector<double> cost(frames);  // microseconds per frame
  std::size_t allocations = 0;
  std::size_t allocatingFrames = 0;  // frames that allocated at all (a save, a pool growing)
  std::size_t steadyFrames = 0;      // frames that built no new object
  std::size_t steadyAllocations = 0;
  std::size_t mostObjects = engine.GetWorld().Objects().size();
  double driverMicros = 0.0;
  const double overhead = ClockOverheadMicros();
  const char* sitesAsked = std::getenv("QA_ALLOC_SITES");
  const bool traceSites = sitesAsked != nullptr;
  const bool steadySitesOnly = traceSites && std::string_view(sitesAsked) == "steady";
  std::size_t hearses = 0, waiting = 0, families = 0, burning = 0, shelved = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < frames; ++i) {
      const double before = ThreadMicros();
      player.BeforeFrame(engine);
      feeder.BeforeFrame();
      const double start = ThreadMicros();
      const std::size_t allocatedBefore = bench::AllocationCounter::Allocations();
      bench::AllocationCounter::Trace(traceSites);
      engine.RunFrame(HeadlessGame::kFrame);
      bench::AllocationCounter::Trace(false);
      const std::size_t allocated = bench::AllocationCounter::Allocations() - allocatedBefore;
      const double end = ThreadMicros();
      cost[i] = std::max(0.0, end - start - overhead);
      driverMicros += std::max(0.0, start - before - overhead);
      // The bookkeeping of the frame's allocations comes after its clock is read.
      allocations += allocated;
      allocatingFrames += allocated > 0 ? 1 : 0;
      const std::size_t objects = engine.GetWorld().Objects().size();
      const bool steady = objects <= mostObjects;
      mostObjects = std::max(mostObjects, objects);
      steadyFrames += steady ? 1 : 0;
      steadyAllocations += steady ? allocated : 0;
      bench::AllocationCounter::EndFrame(steady || !steadySitesOnly);
      hearses += gm.HearsesList.size();
      waiting += CharacterManager::Instance->WorshipAICharacterQueue.size();
      families += CharacterManager::Instance->CineraryCasketAIList.size() +
                  CharacterManager::Instance->NewCineraryCasketAIList.size();
      for (Incinerator* incinerator : gm.IncineratorList) {
        burning += incinerator->isWork ? 1 : 0;
        shelved += incinerator->m_CineraryCasketManager->CineraryCasketStack.size();
      }
    }
  }
  if (traceSites) bench::AllocationCounter::PrintSites(stderr);
  const std::size_t tenMinutes = std::min<std::size_t>(frames, std::size_t{10} * kFramesPerMinute);
  const double n = static_cast<double>(frames);
  const double mean = Mean(cost, 0, frames);
  state.counters["mean us"] = mean;
  // The saves' durable commits (SQLite's commit and the disk's flush) within those frames.
  const double commitsPerFrame = (world.commitTime.micros - commitsBefore.micros) / n;
  state.counters["commits"] = static_cast<double>(world.commitTime.count - commitsBefore.count);
  state.counters["commit us"] = commitsPerFrame;
  state.counters["less commits us"] = mean - commitsPerFrame;
  state.counters["p99 us"] = Percentile(cost, 0.99);
  state.counters["first10 us"] = Mean(cost, 0, tenMinutes);
  state.counters["last10 us"] = Mean(cost, frames - tenMinutes, frames);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
  state.counters["allocating frames"] = static_cast<double>(allocatingFrames);
  state.counters["steady frames"] = static_cast<double>(steadyFrames);
  state.counters["steady allocs/frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                       : 0.0;
  state.counters["steady allocs"] = static_cast<double>(steadyAllocations);
  state.counters["driver us"] = driverMicros / n;
  state.counters["peak RSS MB"] = PeakRssMegabytes();
  state.counters["hearses"] = static_cast<double>(hearses) / n;
  state.counters["queue"] = static_cast<double>(waiting) / n;
  state.counters["coffins laid"] = CharacterManager::Instance->Player()->carryNum;
  state.counters["incinerators"] = static_cast<double>(gm.IncineratorList.size());
  state.counters["carriers"] =
      static_cast<double>(CharacterManager::Instance->CineraryCasketCharacterList.size());
  state.counters["families"] = static_cast<double>(families) / n;
  state.counters["burning"] = static_cast<double>(burning) / n;
  state.counters["shelf urns"] = static_cast<double>(shelved) / n;
  state.counters["coffins burnt"] = static_cast<double>(feeder.Fed() - fedBefore);
  state.counters["families served"] =
      gm.cineraryCasketMoney ? (gm.cineraryCasketMoney->moneyNum - owedBefore) / 5.0 : 0.0;
  state.counters["gold"] = gm.Record().currencyData.gold;
  const WorldSize after = SizeOf(engine, gm);
  auto report = [&](const char* name, std::size_t a, std::size_t b) {
    state.counters[std::string(name) + " before"] = static_cast<double>(a);
    state.counters[std::string(name) + " after"] = static_cast<double>(b);
  };
  report("objects", before.objects, after.objects);
  report("colliders", before.colliders, after.colliders);
  report("pairs", before.pairs, after.pairs);
  report("tweens", before.tweens, after.tweens);
  report("invocations", before.invocations, after.invocations);
  report("piles", before.piles, after.piles);
  report("urn piles", before.urnPiles, after.urnPiles);
  int plots = 0;
  for (auto& [id, pit] : gm.GravePitDictionary) plots += pit ? 1 : 0;
  state.counters["plots"] = plots;
  state.counters["belts"] = static_cast<double>(gm.ConveyorBeltsList.size());
  state.counters["workers"] =
      static_cast<double>(CharacterManager::Instance->StaffCharacterList.size());
}

// One save of the busy world's record as the game makes it (the record, its checksum, the
// recent backup, the statistics, one durable commit), in wall time: the target is 2 ms.
void SaveTheBusyWorld(benchmark::State& state, WatchedStore::Commits commits) {
  StoredBusyWorld world(commits);
  HeadlessGame& game = world.game;
  game.Frames(1);
  GameData& record = game.Manager().Record();
  float gold = 0.0f;
  std::size_t allocations = 0;
  for (auto _ : state) {
    record.currencyData.gold = ++gold;  // every save really writes
    const bench::AllocationScope scope;
    if (!record.SaveData()) state.SkipWithError("the save failed");
    allocations += scope.Allocations();
  }
  state.counters["allocs/save"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["record bytes"] = static_cast<double>(
      game.Engine().Settings().GetString(SaveKeys::Data(SceneType::ONE)).size());
}
void BM_SaveTheBusyWorld(benchmark::State& state) {
  SaveTheBusyWorld(state, WatchedStore::Commits::Timed);
}
BENCHMARK(BM_SaveTheBusyWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same save up to its commit (the record's text, the checksums, the backups, the
// statistics, the store's copies), in CPU time: the part of a save that is not SQLite's
// commit and the disk's.
void BM_SaveTheBusyWorldUpToItsCommit(benchmark::State& state) {
  SaveTheBusyWorld(state, WatchedStore::Commits::Skipped);
}
BENCHMARK(BM_SaveTheBusyWorldUpToItsCommit)->Unit(benchmark::kMicrosecond);

void BM_BusyWorldForASimulatedMinute(benchmark::State& state) { RunBusyWorld(state, 1); }
BENCHMARK(BM_BusyWorldForASimulatedMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BusyWorldForASimulatedHour(benchmark::State& state) { RunBusyWorld(state, 60); }
BENCHMARK(BM_BusyWorldForASimulatedHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
