// Costs of the services: a frame with sounds playing on the sound manager, one effect played,
// a frame of the ad manager on the device path with the stand-in network, synthesising every
// clip the game uses (paid once per run, on first use), and one analytics event stored in the
// SQLite outbox.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteEventOutbox.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/ClipLibrary.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/NoOpSocialSdk.h"
#include "platform/sdk/OutboxEventTracker.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "services/AdvertisingManager.h"
#include "services/AudioManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames, reporting the heap allocations each one makes (steady state: none).
template <class F>
void Measure(benchmark::State& state, F&& frame) {
  bench::AllocationScope allocations;
  for (auto _ : state) frame();
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.Allocations()),
                                                     benchmark::Counter::kAvgIterations);
}
const char* const kSounds[] = {"Button", "Money", "Bear1", "Dig", "Unlock", "Run"};

std::unique_ptr<engine::Engine> SoundEngine(AudioManager*& manager) {
  backend::InstallJsonCodec();
  auto engine = std::make_unique<engine::Engine>(engine::EngineSetup{});
  engine->GetResources().SetAssetDirectory(QA_ASSET_DIR);
  manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
  engine->RunFrame(kFrame);
  return engine;
}

// A frame while n looping effects play (the audio clock moves each of them on).
void BM_FrameWithEffectsPlaying(benchmark::State& state) {
  AudioManager* manager = nullptr;
  auto engine = SoundEngine(manager);
  for (int i = 0; i < state.range(0); ++i) manager->PlayMultipleSound(kSounds[i % 6], true, 1.0f);
  Measure(state, [&] { engine->RunFrame(kFrame); });
}
BENCHMARK(BM_FrameWithEffectsPlaying)->Arg(0)->Arg(8)->Arg(32);

// One short effect on a pool of idle sources: lookup, idle source, play.
void BM_PlayMultipleSound(benchmark::State& state) {
  AudioManager* manager = nullptr;
  auto engine = SoundEngine(manager);
  manager->PlayMultipleSound("Money", false, 1.0f);  // the pool has its source
  Measure(state, [&] {
    manager->PlayMultipleSound("Money", false, 1.0f);
    manager->StopAllMultipleSound();
  });
}
BENCHMARK(BM_PlayMultipleSound);

// The game's effect clips synthesised from their files, as the first play of each does; and
// the 8 s background loop on its own.
void BM_SynthesiseEffectClips(benchmark::State& state) {
  backend::InstallJsonCodec();
  engine::DebugLog log;
  for (auto _ : state) {
    engine::ClipLibrary clips(log);
    for (const char* name : kSounds)
      benchmark::DoNotOptimize(clips.Load(QA_ASSET_DIR, std::string("Audios/") + name));
  }
}
BENCHMARK(BM_SynthesiseEffectClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseBackgroundLoop(benchmark::State& state) {
  backend::InstallJsonCodec();
  engine::DebugLog log;
  for (auto _ : state) {
    engine::ClipLibrary clips(log);
    benchmark::DoNotOptimize(clips.Load(QA_ASSET_DIR, "Audios/Background"));
  }
}
BENCHMARK(BM_SynthesiseBackgroundLoop)->Unit(benchmark::kMillisecond);

// A frame of the ad manager on the device path: cooldown, stand-in network polled.
void BM_AdManagerFrameOnTheDevice(benchmark::State& state) {
  backend::InstallJsonCodec();
  sdk::StandInAdNetwork network;
  sdk::OutboxEventTracker tracker(nullptr);
  sdk::NoOpSocialSdk social;
  {
    engine::Engine engine({});
    GameManager::Launch.systemType = SystemType::ANDROID;
    AdvertisingManager::UseSdks({&network, &tracker, &social});
    engine::GameObject::Create("AdvertisingManager").AddComponent<AdvertisingManager>();
    for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);  // initialised and loaded
    Measure(state, [&] { engine.RunFrame(kFrame); });
  }
  GameManager::Launch = {};
  AdvertisingManager::UseSdks({});
}
BENCHMARK(BM_AdManagerFrameOnTheDevice);

// One analytics event into the outbox table of a real settings database.
void BM_OutboxAppend(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quietacres-bench-outbox";
  std::filesystem::remove_all(dir);
  auto store = backend::SqliteSettingsStore::Open(dir).store;
  std::string error;
  auto outbox =
      backend::SqliteEventOutbox::Open(dir, backend::SqliteEventOutbox::Mode::ReadWrite, error);
  const sdk::OutboxEvent event{"coin_gain",
                               {{"level_mission", "Bury 3 coffins"},
                                {"coin_gain_value", "30"},
                                {"coin_gain_source", "income"}},
                               12.5,
                               "2026-05-01 10:00:12"};
  for (auto _ : state) benchmark::DoNotOptimize(outbox->Append(event, error));
  outbox.reset();
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutboxAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
