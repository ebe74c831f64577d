#include "app/GameSession.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/ServiceSetup.h"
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

}  // namespace

int RunGame(const LaunchConfig& config, std::ostream& out, std::ostream& err) {
  if (config.headless && (!config.screenshotFile.empty() || config.benchFrames > 0)) {
    err << "quietacres: --screenshot and --bench-frames need the window; leave out --headless\n";
    return 2;
  }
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
  services.Install(engine);

  engine.GetResources().SetAssetDirectory(config.assetDir);
  RegisterGameComponents(engine.GetResources().Components());
  engine.SetSceneLoader([&engine](const std::string& name) {
    engine.GetResources().LoadScene(name);
  });

  GameManager::Launch.systemType =
      config.device ? std::optional<SystemType>(SystemType::ANDROID) : std::nullopt;
  GameManager::Launch.oneGame = config.newGame;
  GameManager::Launch.debug = config.debug;

  // The window comes before the scene, so that the game starts at the window's size.
  std::unique_ptr<backend::WindowGame> window;
  if (!config.headless) window = OpenGameWindow(config, engine, err);

  try {
    engine.LoadSceneNow(SceneName(config.scene));
  } catch (const std::exception& e) {
    err << "quietacres: " << e.what() << "\n";
    return 1;
  }

  std::optional<ScenarioRunner> runner;
  if (scenario)
    runner.emplace(std::move(*scenario),
                   [&services](std::string_view answer) { return services.AnswerAd(answer); });
  auto beforeFrame = [&runner, &engine] {
    if (runner) runner->BeforeFrame(engine);
  };

  bool ok = true;
  if (window) {
    ok = RunInWindow(*window, config, services, beforeFrame, out, err);
  } else {
    const float frame = 1.0f / static_cast<float>(config.fps);
    while (!engine.QuitRequested()) {
      if (config.seconds && engine.GetTime().GameTime() >= *config.seconds) break;
      beforeFrame();
      engine.RunFrame(frame);
    }
  }
  engine.Quit();

  if (!config.dumpFile.empty()) ok = WriteDump(config, engine, services, out, err) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
