#pragma once
// Everything the command line can ask of one run of the program.
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "platform/engine/LocalClock.h"

namespace app {

enum class Command {
  Play,           // run the game (window, or headless)
  SettingsGet,    // settings get KEY
  SettingsSet,    // settings set KEY VALUE
  SaveExport,     // save export FILE
  SaveImport,     // save import FILE
  SaveList,       // save list
  SaveRestore,    // save restore ID
  AnalyticsList,  // analytics list
  Statistics,     // stats
  ValidateLevel,  // --validate-level
  LevelMap,       // --map FILE.png
};

struct LaunchConfig {
  Command command = Command::Play;
  SceneType scene = SceneType::ONE;
  std::string dataDir;   // settings.db lives here
  std::string assetDir;  // assets/
  bool newGame = false;
  bool device = false;
  std::string ads;  // --ads: the stand-in ad network's fill on the device path; empty = not given
  bool debug = false;
  std::uint64_t seed = 1;
  bool headless = false;
  std::optional<double> seconds;  // game seconds to run before quitting
  std::string scenarioFile;
  std::string dumpFile;  // "-" = standard output
  std::optional<engine::LocalDateTime> clock;
  std::string screenshotFile;
  // "statistics": the picture shows the pause menu open on that page; empty: the game alone.
  std::string screenshotPage;
  std::string mapFile;  // --map: the top-down level map, PNG
  int fps = 60;         // headless frame rate (fixed frame time 1/fps); also a screenshot run's
  int windowWidth = 0;  // --window-size; 0 = the default (540 x 960, benchmarks 1280 x 720)
  int windowHeight = 0;
  int benchFrames = 0;         // --bench-frames: measure this many window frames and print them
  bool startupReport = false;  // --startup-report: the start-up's pieces on standard error
  bool summary = false;        // --summary: game time, wallet and what was built, at the end
  bool autoplay = false;       // --autoplay: the bot plays (until both scenes are finished)
  std::string reportDir;       // --report: the autoplay's balance report goes here

  // Subcommand arguments.
  std::string key;
  std::string value;
  std::string file;
};

// The scene file of a game scene.
inline const char* SceneName(SceneType scene) {
  return scene == SceneType::TWO ? "NewGameScene" : "GameScene";
}

}  // namespace app
