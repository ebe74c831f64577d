/*
 * Turns argv into a checked LaunchConfig, or into a message and an exit status. Options are bound
 * by reference to fields of the config or to local variables, so parsing fills them directly while
 * validators refuse bad text on the way. What is left needs the whole line: converting the
 * strings, refusing combinations that clash, and choosing the command. The defaults have to be in
 * the config before the options are bound, and the bound variables must live until parsing is
 * over.
 */
#include "app/CommandLine.h"

#include "app/SaveCommands.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace app {

namespace {

#ifndef QA_ASSET_DIR
// The build may define the folder; without that, the path is relative to the working directory.
#define QA_ASSET_DIR "assets"
#endif

// Keeps CLI11's own error text but on one line.
std::string OneLine(std::string text) {
  // Line breaks become spaces and those left at the end are dropped, so "a\nb\n" comes out as "a
  // b".
  for (char& c : text)
    if (c == '\n') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "1280x720" -> 1280, 720.
bool ParseWindowSize(const std::string& text, LaunchConfig& config) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  // The fourth conversion is there to catch trailing text: "1280x720" converts three items,
  // "1280x720p" four and "1280x" two, so only exactly three will do.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x')
    return false;
  // Checked before the config is touched, so a refused size leaves both fields as they were;
  // negative numbers, which %d accepts, stop here too.
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
  config.windowWidth = width;
  config.windowHeight = height;
  return true;
}

// A count of game seconds: a plain finite number, 0 or more (nan would never end a run).
const CLI::Validator kGameSeconds(
    [](const std::string& text) -> std::string {
      double value = 0.0;
      const char* end = text.data() + text.size();
      // from_chars takes neither leading spaces nor a plus sign, and stops at the first character
      // it can't use: for "10s" stop points at the s, short of end. It does read "inf" and "nan",
      // hence the isfinite test.
      auto [stop, ec] = std::from_chars(text.data(), end, value);
      if (ec != std::errc() || stop != end || !std::isfinite(value))
        return "\"" + text + "\" is not a number of seconds";
      if (value < 0.0) return "\"" + text + "\" is negative; give 0 or more seconds";
      // An empty result tells CLI11 that the value passed.
      return {};
    },
    "SECONDS");

// A value that must say something: an empty one would silently mean "not given".
const CLI::Validator kNotEmpty(
    [](const std::string& text) -> std::string {
      return text.empty() ? "an empty value is not allowed" : std::string();
    },
    "");

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err) {
  LaunchConfig config;
  // Set before binding: an option that isn't given leaves its field alone, and default_str changes
  // only the text that help shows.
  config.dataDir = DefaultDataDir();
  config.assetDir = QA_ASSET_DIR;

  CLI::App cli{"Quiet Acres: run a funeral business.", "quietacres"};
  cli.set_version_flag("--version", "quietacres 0.1");

  // Held as text until parsing is over, because the config wants an enum and a date-time.
  std::string scene = "one";
  std::string clock;
  cli.add_option("--scene", scene, "Game scene to play")
      ->check(CLI::IsMember({"one", "two"}))
      ->default_str("one");
  cli.add_option("--data-dir", config.dataDir, "Where the saved games live")
      ->default_str(config.dataDir);
  cli.add_option("--assets", config.assetDir, "The assets folder")->default_str(config.assetDir);
  cli.add_flag("--new-game", config.newGame, "Start a new game instead of the stored one");
  cli.add_flag("--device", config.device, "Run the device code path (ads, analytics)");
  cli.add_option("--ads", config.ads, "How the stand-in ad network fills on the device path")
      ->check(CLI::IsMember({"fill", "nofill", "fail", "close-early"}));
  cli.add_flag("--debug", config.debug, "Echo the debug log and show it on screen");
  cli.add_option("--seed", config.seed, "Seed of the random numbers")->check(kNotEmpty);
  cli.add_flag("--headless", config.headless, "No window, no audio, fixed frame time");
  cli.add_option("--seconds", config.seconds, "Quit after this many seconds of game time")
      ->check(kGameSeconds);
  cli.add_option("--scenario", config.scenarioFile, "Drive the game with a scenario file")
      ->check(CLI::ExistingFile);
  cli.add_flag("--autoplay", config.autoplay,
               "A bot plays the game through the player's inputs, until both scenes are done");
  cli.add_option("--report", config.reportDir,
                 "With --autoplay: write the balance report (report.json, report.md) here")
      ->check(kNotEmpty);
  cli.add_option("--dump", config.dumpFile, "Write the final state as JSON (- = stdout)")
      ->check(kNotEmpty);
  cli.add_option("--clock", clock, "Local date-time at start, YYYY-MM-DDTHH:MM:SS")
      ->check(kNotEmpty);
  // Kept so that --screenshot-page can require it: a page given without a picture is a parse
  // error.
  CLI::Option* screenshot =
      cli.add_option("--screenshot", config.screenshotFile, "Write a PNG of the last frame");
  cli.add_option("--screenshot-page", config.screenshotPage,
                 "Show the pause menu open on this page in the picture")
      ->check(CLI::IsMember({"statistics"}))
      ->needs(screenshot);
  bool validateLevel = false;
  cli.add_flag("--validate-level", validateLevel,
               "Check both scenes and every template against the level's rules");
  cli.add_option("--map", config.mapFile, "Draw a top-down map of the scene (PNG) and exit");
  // At least 1, since the headless run takes 1 / fps as its frame time.
  cli.add_option("--fps", config.fps, "Frames per second (headless: fixed frame time)")
      ->check(CLI::Range(1, 1000));
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "Window size WIDTHxHEIGHT (default 540x960)")
      ->check(kNotEmpty);
  cli.add_option("--bench-frames", config.benchFrames,
                 "Measure N frames in the window (1280x720) and print the median frame time")
      ->check(CLI::Range(1, 1000000));
  cli.add_flag("--startup-report", config.startupReport,
               "Write where the start-up time went (to the first frame) on standard error");
  cli.add_flag("--summary", config.summary,
               "End with the game time played, the wallet and what was built");

  // Options of the program (--data-dir) may also follow a subcommand.
  cli.fallthrough();
  CLI::App* settings = cli.add_subcommand("settings", "Read or write one settings key");
  // An option that get or set doesn't know climbs through settings to the program, so `settings
  // get KEY --data-dir DIR` works.
  settings->fallthrough();
  // Exactly one of get and set runs, so the two can share config.key; `settings` alone is a parse
  // error.
  settings->require_subcommand(1);
  CLI::App* get = settings->add_subcommand("get", "Print the value of KEY");
  get->add_option("KEY", config.key)->required();
  get->fallthrough();
  CLI::App* set = settings->add_subcommand("set", "Store VALUE under KEY");
  set->add_option("KEY", config.key)->required();
  set->add_option("VALUE", config.value)->required();
  set->fallthrough();

  CLI::App* save = cli.add_subcommand("save", "Copy every settings key to or from JSON");
  save->fallthrough();
  save->require_subcommand(1);
  CLI::App* exportCmd = save->add_subcommand("export", "Write every key to FILE (- = stdout)");
  exportCmd->add_option("FILE", config.file)->required();
  exportCmd->fallthrough();
  CLI::App* importCmd = save->add_subcommand("import", "Replace keys with those in FILE");
  // Import reads an existing file, so a missing one is refused here; export above may create its
  // own.
  importCmd->add_option("FILE", config.file)->required()->check(CLI::ExistingFile);
  importCmd->fallthrough();
  CLI::App* listBackups = save->add_subcommand("list", "Show the backups of the saved games");
  listBackups->fallthrough();
  CLI::App* restoreCmd =
      save->add_subcommand("restore", "Bring back backup ID (the current game is kept first)");
  // The ID travels in config.key, the field that settings get and set use too.
  restoreCmd->add_option("ID", config.key, "A backup's ID as `save list` shows it")->required();
  restoreCmd->fallthrough();

  CLI::App* analytics = cli.add_subcommand("analytics", "Look at the analytics outbox");
  analytics->fallthrough();
  analytics->require_subcommand(1);
  CLI::App* listCmd = analytics->add_subcommand("list", "Print every event sent, oldest first");
  listCmd->fallthrough();

  CLI::App* statsCmd =
      cli.add_subcommand("stats", "Show the statistics of both scenes and in all (reads only)");
  statsCmd->fallthrough();

  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // stand before the general one; behind it they would end as errors with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    out << cli.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "quietacres: " << OneLine(e.what()) << "\n";
    return {std::nullopt, 2};
  }

  // IsMember has let through nothing but "one" and "two", so whatever isn't "two" is "one".
  config.scene = scene == "two" ? SceneType::TWO : SceneType::ONE;
  // Empty can only mean not given, as kNotEmpty refuses an empty value on the line.
  if (!clock.empty()) {
    config.clock = engine::LocalDateTime::Parse(clock);
    if (!config.clock) {
      err << "quietacres: --clock: \"" << clock
          << "\" is not a date-time of the form YYYY-MM-DDTHH:MM:SS\n";
      return {std::nullopt, 2};
    }
  }
  if (!windowSize.empty() && !ParseWindowSize(windowSize, config)) {
    err << "quietacres: --window-size: \"" << windowSize
        << "\" is not a size of the form WIDTHxHEIGHT (each 64 to 8192)\n";
    return {std::nullopt, 2};
  }
  if (!config.reportDir.empty() && !config.autoplay) {
    err << "quietacres: --report needs --autoplay (it reports on the bot's game)\n";
    return {std::nullopt, 2};
  }
  if (config.autoplay && !config.scenarioFile.empty()) {
    err << "quietacres: --autoplay and --scenario both drive the player; give one of them\n";
    return {std::nullopt, 2};
  }
  // The stand-in ad network answers only on the device path: a bot told how ads fill plays it.
  if (config.autoplay && !config.ads.empty()) config.device = true;
  // Later lines win over earlier ones, so --map beats --validate-level and both beat a subcommand:
  // `stats --map level.png` ends as LevelMap. When nothing matches, the command stays Play.
  if (get->parsed()) config.command = Command::SettingsGet;
  if (set->parsed()) config.command = Command::SettingsSet;
  if (exportCmd->parsed()) config.command = Command::SaveExport;
  if (importCmd->parsed()) config.command = Command::SaveImport;
  if (listBackups->parsed()) config.command = Command::SaveList;
  if (restoreCmd->parsed()) config.command = Command::SaveRestore;
  if (listCmd->parsed()) config.command = Command::AnalyticsList;
  if (statsCmd->parsed()) config.command = Command::Statistics;
  if (validateLevel) config.command = Command::ValidateLevel;
  if (!config.mapFile.empty()) config.command = Command::LevelMap;
  return {config, 0};
}

}  // namespace app
