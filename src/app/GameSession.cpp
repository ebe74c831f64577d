#include "app/GameSession.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/Autoplay.h"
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

// An autoplayed game without --seconds ends when the bot is done, or after this much game
// time (a bot that never finishes still ends, and says so in its report).
constexpr double kAutoplayLimit = 48.0 * 3600.0;

std::unique_ptr<Autoplay> MakeBot(const LaunchConfig& config, ServiceSetup& services) {
  if (!config.autoplay) return nullptr;
  const bool ads = config.ads != "nofill" && config.ads != "fail" && config.ads != "close-early";
  return std::make_unique<Autoplay>(Autoplay::Options{
      .ads = ads,
      .adsName = config.ads,
      .answerAd = [&services](std::string_view answer) { return services.AnswerAd(answer); },
      .stopWhenFinished = !config.seconds});
}

// The bot's report, and one line on how its game went.
bool EndBot(Autoplay& bot, const LaunchConfig& config, engine::Engine& engine, std::ostream& out,
            std::ostream& err) {
  bot.End(engine);
  const AutoplayReport& report = bot.Report();
  (config.dumpFile == "-" ? err : out)
      << "autoplay: " << (report.Finished() ? "finished" : "not finished") << " after "
      << static_cast<long>(engine.GetTime().GameTime()) << " s of game time, "
      << report.Purchases().size() << " purchases, " << report.MissionsClaimed()
      << " missions claimed, " << report.Stalls().size() << " stalls\n";
  if (config.reportDir.empty()) return true;
  std::string error;
  if (report.Write(config.reportDir, error)) return true;
  err << "quietacres: the autoplay report: " << error << "\n";
  return false;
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
  std::unique_ptr<Autoplay> bot = MakeBot(config, services);
  auto beforeFrame = [&runner, &bot, &engine] {
    if (runner) runner->BeforeFrame(engine);
    if (!bot) return;
    bot->BeforeFrame(engine);
    if (bot->Done()) engine.RequestQuit();
  };
  const std::optional<double> seconds =
      config.seconds || !bot ? config.seconds : std::optional<double>(kAutoplayLimit);

  bool ok = true;
  if (window) {
    ok = RunInWindow(*window, config, services, beforeFrame, firstFrame, out, err);
    RememberWindowPlacement(*window, engine, config);
  } else {
    const float frame = 1.0f / static_cast<float>(config.fps);
    while (!engine.QuitRequested()) {
      if (seconds && engine.GetTime().GameTime() >= *seconds) break;
      beforeFrame();
      engine.RunFrame(frame);
      firstFrame();
    }
  }
  if (bot) ok = EndBot(*bot, config, engine, out, err) && ok;
  engine.Quit();
  // The quit saved; when that save (or one before it that is still pending) could not be
  // written, the run failed whatever else went well.
  if (!startup.Store().Flush()) {
    err << "quietacres: the game could not be saved to " << config.dataDir
        << " (see the lines above); the progress since the last good save is lost\n";
    ok = false;
  }

  // On standard output, unless the dump is written there. The scene is the one the run ended
  // in (the world map may have moved it from the one it started in), whose record it shows.
  if (config.summary && GameManager::Instance)
    (config.dumpFile == "-" ? err : out)
        << RunSummary(GameManager::Instance->Record(), engine.GetTime().GameTime(),
                      GameManager::Instance->sceneType, MoneyOnTheGround(engine.GetWorld()));
  if (!config.dumpFile.empty()) ok = WriteDump(config, engine, services, out, err) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
