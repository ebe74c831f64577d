#include "app/GameSession.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

#include "app/GameStartup.h"
#include "app/RunSummary.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/ServiceSetup.h"
#include "app/StartupTimeline.h"
#include "app/StateDump.h"
#include "app/WindowSession.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/RecastNavMesh.h"
#include "platform/backend/window/WindowGame.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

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

  GameStartup startup(config);
  if (!startup.Start(timeline, err)) {
    err << "quietacres: " << startup.Error() << "\n";
    return startup.Status();
  }
  engine::Engine& engine = startup.Engine();
  ServiceSetup& services = startup.Services();
  backend::WindowGame* window = startup.Window();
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
    RememberWindowPlacement(*window, engine, config);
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
  // The quit saved; when that save (or one before it that is still pending) could not be
  // written, the run failed whatever else went well.
  if (!startup.Store().Flush()) {
    err << "quietacres: the game could not be saved to " << config.dataDir
        << " (see the lines above); the progress since the last good save is lost\n";
    ok = false;
  }

  // On standard output, unless the dump is written there.
  if (config.summary && GameManager::Instance)
    (config.dumpFile == "-" ? err : out)
        << RunSummary(GameManager::Instance->Record(), engine.GetTime().GameTime(), config.scene,
                      MoneyOnTheGround(engine.GetWorld()));
  if (!config.dumpFile.empty()) ok = WriteDump(config, engine, services, out, err) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
