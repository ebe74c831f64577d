#include "app/GameSession.h"

#include <chrono>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/ServiceSetup.h"
#include "app/StartupTimeline.h"
#include "app/StateDump.h"
#include "app/StoreAccess.h"
#include "app/WindowSession.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/RecastNavMesh.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace app {

namespace {

std::unique_ptr<engine::LocalClock> ClockFor(const LaunchConfig& config) {
  if (config.clock) return engine::MakeFixedStartClock(*config.clock);
  return engine::MakeSystemClock();
}

bool WriteDump(const LaunchConfig& config, engine::Engine& engine, ServiceSetup& services,
               std::ostream& out, std::ostream& err) {
  const std::string text = DumpState(engine, &services.Tracker().Sent()) + "\n";
  if (config.dumpFile == "-") {
    out << text;
    return true;
  }
  std::ofstream file(config.dumpFile, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) {
    err << "quietacres: cannot write the dump to " << config.dumpFile << "\n";
    return false;
  }
  return true;
}

struct SceneLoad {
  std::string error;  // why the scene did not load; empty when it did
  double sceneMs = 0.0;    // wall time, the navigation mesh included
  double navMeshMs = 0.0;  // wall time of the navigation mesh alone
};

// Installs the sound card (opened on its own thread meanwhile) before anything can play, then
// loads the scene the command line names.
SceneLoad LoadGameScene(const LaunchConfig& config, engine::Engine& engine,
                        ServiceSetup& services) {
  services.InstallAudio(engine);
  SceneLoad load;
  const auto start = StartupTimeline::Clock::now();
  try {
    engine.LoadSceneNow(SceneName(config.scene));
  } catch (const std::exception& e) {
    load.error = e.what();
  }
  load.sceneMs =
      std::chrono::duration<double, std::milli>(StartupTimeline::Clock::now() - start).count();
  load.navMeshMs = engine.GetNavigation().LastBuild().milliseconds;
  return load;
}

// The window's own parts, taken out of the piece they ran in.
void SplitWindowPieces(StartupTimeline& timeline, const backend::WindowGame& window) {
  const backend::WindowOpenTimes& parts = window.OpenTimes();
  timeline.Split("window", "window interface", parts.interface);
  timeline.Split("window", "window renderer", parts.renderer);
  timeline.Split("window", "SDL video and GL", parts.video);
  timeline.Beside("font", parts.font);
}

// Headless, the scene loads here. With the window, it loads on a start-up thread while this
// one opens the window: the window touches no engine state until it is attached, and it is
// attached once the scene is in, before the first frame (the interface lays itself out at the
// screen's size at its first frame, so the scene need not know the size while it loads).
SceneLoad LoadSceneAndOpenWindow(const LaunchConfig& config, engine::Engine& engine,
                                 ServiceSetup& services,
                                 std::unique_ptr<backend::WindowGame>& window,
                                 StartupTimeline& timeline, std::ostream& err) {
  if (config.headless) {
    SceneLoad load = LoadGameScene(config, engine, services);
    timeline.Mark("scene");
    timeline.Split("scene", "navmesh", load.navMeshMs);
    return load;
  }
  std::future<SceneLoad> loading = std::async(
      std::launch::async, [&config, &engine, &services] { return LoadGameScene(config, engine, services); });
  window = OpenGameWindow(config, err);
  timeline.Mark("window");
  if (window) SplitWindowPieces(timeline, *window);
  SceneLoad load = loading.get();
  timeline.Mark("waiting for the scene");
  timeline.Beside("audio open", services.AudioOpenMilliseconds());
  timeline.Beside("scene", load.sceneMs - load.navMeshMs);
  timeline.Beside("navmesh", load.navMeshMs);
  if (window && load.error.empty()) AttachGameWindow(*window, engine);
  return load;
}

}  // namespace

int RunGame(const LaunchConfig& config, std::ostream& out, std::ostream& err) {
  if (config.headless && (!config.screenshotFile.empty() || config.benchFrames > 0)) {
    err << "quietacres: --screenshot and --bench-frames need the window; leave out --headless\n";
    return 2;
  }
  StartupTimeline timeline;
  timeline.Mark("command line");
  backend::InstallJsonCodec();
  backend::InstallRecastNavigation();

  // A broken scenario stops the run before anything starts or is stored.
  std::optional<Scenario> scenario;
  if (!config.scenarioFile.empty()) {
    std::string error;
    scenario = LoadScenario(config.scenarioFile, error);
    if (!scenario) {
      err << "quietacres: scenario " << config.scenarioFile << ": " << error << "\n";
      return 2;
    }
  }

  OpenedStore opened;
  try {
    opened = OpenSettingsStore(config.dataDir);
  } catch (const std::exception& e) {
    err << "quietacres: " << e.what() << "\n";
    return 1;
  }
  timeline.Mark("store");

  // The SDK stand-ins open the store's file, so they come after the store; they outlive the
  // engine, whose ad manager lets go of them when the world goes.
  ServiceSetup services({config.device, sdk::ParseAdFill(config.ads), config.dataDir,
                         !config.headless});

  engine::EngineSetup setup;
  setup.seed = config.seed;
  setup.clock = ClockFor(config);
  setup.settings = opened.store.get();
  engine::Engine engine(std::move(setup));
  engine.Log().SetEcho(config.debug);
  if (!opened.warning.empty()) engine.Log().Write(opened.warning);
  timeline.Mark("engine");
  services.Install(engine);
  timeline.Mark("services");

  engine.GetResources().SetAssetDirectory(config.assetDir);
  RegisterGameComponents(engine.GetResources().Components());
  engine.SetSceneLoader([&engine](const std::string& name) {
    engine.GetResources().LoadScene(name);
  });

  GameManager::Launch.systemType =
      config.device ? std::optional<SystemType>(SystemType::ANDROID) : std::nullopt;
  GameManager::Launch.oneGame = config.newGame;
  GameManager::Launch.debug = config.debug;

  std::unique_ptr<backend::WindowGame> window;
  SceneLoad load = LoadSceneAndOpenWindow(config, engine, services, window, timeline, err);
  if (!load.error.empty()) {
    err << "quietacres: " << load.error << "\n";
    return 1;
  }
  bool startedUp = false;
  auto firstFrame = [&] {
    if (std::exchange(startedUp, true)) return;
    timeline.Mark("first frame");
    if (config.startupReport) err << timeline.Report() << std::endl;
  };

  std::optional<ScenarioRunner> runner;
  if (scenario)
    runner.emplace(std::move(*scenario),
                   [&services](std::string_view answer) { return services.AnswerAd(answer); });
  auto beforeFrame = [&runner, &engine] {
    if (runner) runner->BeforeFrame(engine);
  };

  bool ok = true;
  if (window) {
    ok = RunInWindow(*window, config, services, beforeFrame, firstFrame, out, err);
  } else {
    const float frame = 1.0f / static_cast<float>(config.fps);
    while (!engine.QuitRequested()) {
      if (config.seconds && engine.GetTime().GameTime() >= *config.seconds) break;
      beforeFrame();
      engine.RunFrame(frame);
      firstFrame();
    }
  }
  engine.Quit();

  if (!config.dumpFile.empty()) ok = WriteDump(config, engine, services, out, err) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
