/*
 * Runs the real program headless with and without `--device` and looks for exact log lines in the
 * JSON dump it prints. A second process then runs `analytics list` on the same data directory, so
 * it can only see what the first run left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::RunProgram;

// Installs the codec before parsing; text that does not parse, or has no "log" member, gives an
// empty list instead of a crash.
std::vector<std::string> LogOf(const std::string& dumpText) {
  backend::InstallJsonCodec();
  std::string error;
  auto dump = engine::Json::Parse(dumpText, error);
  std::vector<std::string> lines;
  if (!dump || !dump->Find("log")) return lines;
  for (const auto& l : dump->Find("log")->AsArray()) lines.push_back(l.AsString());
  return lines;
}

// Matches whole lines, so the True and False endings of the availability message stay distinct.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DevicePath, TheStandInSdksAreSetUpAndTheOutboxCanBeListed) {
  struct Case {
    const char* ads;
    const char* availability;
  };
  for (const Case& c :
       {Case{"fill", "奖励广告预加载回调：True"}, Case{"nofill", "奖励广告预加载回调：False"}}) {
    // A new directory per case keeps the "nofill" run from starting on data stored by "fill".
    testing_support::TempDir dir;
    auto run = RunProgram(GameBinary(), {"--headless", "--new-game", "--device", "--ads", c.ads,
                                         "--data-dir", dir.Str(), "--seconds", "3", "--dump", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> log = LogOf(run.out);
    EXPECT_TRUE(Has(log, "SDK初始化成功")) << c.ads;
    EXPECT_TRUE(Has(log, c.availability)) << c.ads;
    EXPECT_NE(run.out.find("\"analytics\""), std::string::npos);

    auto list = RunProgram(GameBinary(), {"analytics", "list", "--data-dir", dir.Str()});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.err, "");
  }
}

TEST(DevicePath, TheDesktopRunTouchesNoSdk) {
  testing_support::TempDir dir;
  auto run = RunProgram(GameBinary(), {"--headless", "--new-game", "--data-dir", dir.Str(),
                                       "--seconds", "2", "--dump", "-"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(Has(LogOf(run.out), "SDK初始化成功"));
  auto list = RunProgram(GameBinary(), {"analytics", "list", "--data-dir", dir.Str()});
  EXPECT_EQ(list.exitCode, 0);
  // Without `--device` the listing must succeed and print nothing at all.
  EXPECT_EQ(list.out, "");
}

}  // namespace
