/*
 * Feeds argument lists to the command line parser and checks the resulting configuration, or the
 * exit status and message when there is none. Each test goes through Parse, which supplies the
 * program name and captures both output streams. Accepted input yields a config; help and errors
 * yield none and differ in their exit code, 0 against 2.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Parsed {
  app::ParseOutcome outcome;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  // The parser receives a complete argv, whose first entry is the program name, so the tests list
  // only what follows it.
  args.insert(args.begin(), "quietacres");
  std::ostringstream out, err;
  Parsed p{app::ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, ReadsEveryPlayOption) {
  Parsed p = Parse({"--scene", "two", "--data-dir", "/tmp/qa", "--new-game", "--device", "--debug",
                    "--seed", "42", "--headless", "--seconds", "5.5", "--dump", "-", "--clock",
                    "2026-12-22T08:30:00", "--fps", "30"});
  ASSERT_TRUE(p.outcome.config) << p.err;
  const app::LaunchConfig& c = *p.outcome.config;
  EXPECT_EQ(c.command, app::Command::Play);
  EXPECT_EQ(c.scene, SceneType::TWO);
  EXPECT_EQ(c.dataDir, "/tmp/qa");
  EXPECT_TRUE(c.newGame && c.device && c.debug && c.headless);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_DOUBLE_EQ(*c.seconds, 5.5);
  EXPECT_EQ(c.dumpFile, "-");
  // The date and time are joined by T on the command line but by a space in the clock's own text.
  EXPECT_EQ(c.clock->ToText(), "2026-12-22 08:30:00");
  EXPECT_EQ(c.fps, 30);
}

// The bot told how the ads fill plays the device path, where the stand-in network answers.
TEST(CommandLine, AutoplayWithAdsPlaysTheDevicePath) {
  Parsed p = Parse({"--autoplay", "--ads", "nofill", "--report", "/tmp/qa-report"});
  ASSERT_TRUE(p.outcome.config) << p.err;
  EXPECT_TRUE(p.outcome.config->autoplay);
  EXPECT_TRUE(p.outcome.config->device);
  EXPECT_EQ(p.outcome.config->ads, "nofill");
  EXPECT_EQ(p.outcome.config->reportDir, "/tmp/qa-report");
  // Without --ads the bot alone does not switch to the device path.
  Parsed desktop = Parse({"--autoplay"});
  ASSERT_TRUE(desktop.outcome.config) << desktop.err;
  EXPECT_FALSE(desktop.outcome.config->device);
}

TEST(CommandLine, ReadsTheSubcommands) {
  struct Case {
    std::vector<const char*> args;
    app::Command command;
  };
  const Case cases[] = {
      {{"settings", "get", "data"}, app::Command::SettingsGet},
      {{"settings", "set", "GameTime", "12.5"}, app::Command::SettingsSet},
      {{"save", "export", "-"}, app::Command::SaveExport},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    ASSERT_TRUE(p.outcome.config) << p.err;
    EXPECT_EQ(p.outcome.config->command, c.command) << c.args[0] << " " << c.args[1];
  }
}

// Covers values that are malformed, empty, out of range, missing, or given without the option they
// depend on. Some look numeric to a converter: nan and inf are not usable durations, 1e999
// overflows a double, and 5s has trailing text. The clock case with month 13 has the right shape
// but impossible fields.
TEST(CommandLine, ABadValueIsOneLineAndStatusTwo) {
  const std::vector<std::vector<const char*>> cases = {
      {"--scene", "three"},
      {"--fps", "0"},
      {"--fps", "sixty"},
      {"--seconds", "-1"},
      {"--seconds", "nan"},
      {"--seconds", "-inf"},
      {"--seconds", "inf"},
      {"--seconds", "1e999"},
      {"--seconds", "5s"},
      {"--seconds", ""},
      {"--seed", "many"},
      {"--seed", ""},
      {"--clock", ""},
      {"--dump", ""},
      {"--window-size", ""},
      {"--clock", "2026-13-40T99:00:00"},
      {"--clock", "yesterday"},
      {"--no-such-option"},
      {"settings", "get"},
      {"save", "import", "/no/such/file.json"},
      {"--report", "/tmp/qa"},
      {"--autoplay", "--report", ""},
      {"--autoplay", "--scenario", "/dev/null"},
  };
  for (const auto& args : cases) {
    Parsed p = Parse(args);
    EXPECT_FALSE(p.outcome.config) << args[0];
    EXPECT_EQ(p.outcome.exitCode, 2) << args[0];
    ASSERT_FALSE(p.err.empty()) << args[0];
    // The first newline must be the last character, which rules out both a second line and a
    // message without a line end.
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line: " << p.err;
    EXPECT_EQ(p.err.rfind("quietacres: ", 0), 0u) << p.err;
    EXPECT_LT(p.err.size(), 160u) << "short: " << p.err;
  }
}

TEST(CommandLine, HelpPrintsAndExitsZero) {
  Parsed p = Parse({"--help"});
  // Help leaves the config empty just as an error does, so the caller has to go by the exit code
  // to tell them apart.
  EXPECT_FALSE(p.outcome.config);
  EXPECT_EQ(p.outcome.exitCode, 0);
  EXPECT_NE(p.out.find("--headless"), std::string::npos);
}

}  // namespace
