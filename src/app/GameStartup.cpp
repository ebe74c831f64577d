/*
 * Brings a run up to a loaded scene: the store is opened first, then the services and engine are
 * built on it, then sound is installed and the scene loaded. Start runs that chain directly when
 * headless, or on a second thread while it opens the window, and attaches the two after joining. A
 * store or scene that fails to load leaves a status and a text for the caller, and the steps after
 * it are skipped. The pieces are timed along the way for the timeline.
 */
#include "app/GameStartup.h"

#include <chrono>
#include <future>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/ServiceSetup.h"
#include "app/StartupTimeline.h"
#include "app/WindowSession.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "platform/backend/SdlAudioOpener.h"
#include "platform/backend/SdlSubsystems.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<engine::LocalClock> ClockFor(const LaunchConfig& config) {
  if (config.clock) return engine::MakeFixedStartClock(*config.clock);
  return engine::MakeSystemClock();
}

// The window's own parts, taken out of the piece they ran in.
void SplitWindowPieces(StartupTimeline& timeline, const backend::WindowGame& window) {
  const backend::WindowOpenTimes& parts = window.OpenTimes();
  timeline.Split("window", "window interface", parts.interface);
  timeline.Split("window", "window renderer", parts.renderer);
  timeline.Split("window", "SDL video and GL", parts.video);
  timeline.Beside("font", parts.font);
}

}  // namespace

// config is held by reference and must outlive this object. Headless runs leave both pointers
// null, so later uses of audio_ check for that or come after the headless return.
GameStartup::GameStartup(const LaunchConfig& config)
    : config_(config),
      sdl_(config.headless ? nullptr : std::make_unique<backend::SdlSubsystems>()),
      // The sound card takes longest to answer of all the pieces that need no window.
      audio_(config.headless ? nullptr : std::make_unique<backend::SdlAudioOpener>()) {}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
GameStartup::~GameStartup() = default;

bool GameStartup::Start(StartupTimeline& timeline, std::ostream& err) {
  // Written before the start-up thread exists, so StartGame sees these values without a lock.
  GameManager::Launch.systemType =
      config_.device ? std::optional<SystemType>(SystemType::ANDROID) : std::nullopt;
  GameManager::Launch.oneGame = config_.newGame;
  GameManager::Launch.debug = config_.debug;

  Pieces pieces;
  if (config_.headless) {
    const bool ok = StartGame(pieces);
    timeline.Mark("game");
    timeline.Split("game", "navmesh", pieces.navMesh);
    timeline.Split("game", "scene", pieces.scene);
    timeline.Split("game", "engine", pieces.engine);
    timeline.Split("game", "store", pieces.store);
    return ok;
  }

  // The task writes into pieces, a local; starting is declared after it, so should the window code
  // throw, the future's destructor waits for the task while pieces still exists.
  std::future<bool> starting =
      std::async(std::launch::async, [this, &pieces] { return StartGame(pieces); });
  window_ = OpenGameWindow(config_, err);
  timeline.Mark("window");
  if (window_) SplitWindowPieces(timeline, *window_);
  // Blocks until the start-up thread's work is done; only then may pieces and engine_ be read
  // here.
  const bool ok = starting.get();
  timeline.Mark("waiting for the game");
  timeline.Beside("audio open", audio_->OpenMilliseconds());
  for (auto [name, ms] : {std::pair{"store", pieces.store},
                          {"engine", pieces.engine},
                          {"audio wait", pieces.audioWait},
                          {"scene", pieces.scene},
                          {"navmesh", pieces.navMesh}})
    timeline.Beside(name, ms);
  // After a failed store engine_ is still null, so ok has to be tested before it is dereferenced.
  if (ok && window_) AttachGameWindow(*window_, *engine_, config_);
  return ok;
}

bool GameStartup::StartGame(Pieces& pieces) {
  Clock::time_point start = Clock::now();
  if (!OpenStore()) return false;
  pieces.store = MillisecondsSince(start);

  start = Clock::now();
  MakeEngine();
  pieces.engine = MillisecondsSince(start);

  // Before anything can play.
  start = Clock::now();
  if (audio_) audio_->InstallOrStaySilent(engine_->GetAudio(), engine_->Log());
  pieces.audioWait = MillisecondsSince(start);
  return LoadScene(pieces);
}

bool GameStartup::OpenStore() {
  try {
    store_ = OpenSettingsStore(config_.dataDir);
    return true;
  } catch (const std::exception& e) {
    status_ = 1;
    error_ = e.what();
    return false;
  }
}

void GameStartup::MakeEngine() {
  services_ = std::make_unique<ServiceSetup>(
      ServiceOptions{config_.device, sdk::ParseAdFill(config_.ads), config_.dataDir, false});
  engine::EngineSetup setup;
  setup.seed = config_.seed;
  setup.clock = ClockFor(config_);
  // A bare pointer: the engine borrows the store, which store_ owns and, being declared earlier,
  // outlives the engine.
  setup.settings = store_.store.get();
  engine_ = std::make_unique<engine::Engine>(std::move(setup));
  engine::Engine& engine = *engine_;
  engine.Log().SetEcho(config_.debug);
  if (!store_.warning.empty()) engine.Log().Write(store_.warning);
  GameManager::Launch.storeProblem = store_.warning;
  services_->Install(engine);

  engine.GetResources().SetAssetDirectory(config_.assetDir);
  RegisterGameComponents(engine.GetResources().Components());
  engine.SetSceneLoader(
      [&engine](const std::string& name) { engine.GetResources().LoadScene(name); });
}

bool GameStartup::LoadScene(Pieces& pieces) {
  const Clock::time_point start = Clock::now();
  try {
    engine_->LoadSceneNow(SceneName(config_.scene));
  } catch (const std::exception& e) {
    status_ = 1;
    error_ = e.what();
  }
  pieces.navMesh = engine_->GetNavigation().LastBuild().milliseconds;
  // The load's time includes building the navigation mesh, so that part is taken out: 900 ms in
  // all with 350 for the mesh leaves 550.
  pieces.scene = MillisecondsSince(start) - pieces.navMesh;
  return status_ == 0;
}

}  // namespace app
