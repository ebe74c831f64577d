/*
 * Feeds made-up argument lists to app::ParseCommandLine and checks the resulting config, the exit
 * code and the error text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Puts the program name in front as argv[0], so a test lists only the real arguments. Normal
// output is dropped, and the error text is handed back only when err is given.
app::ParseOutcome Parse(std::vector<const char*> args, std::string* err = nullptr) {
  args.insert(args.begin(), "quietacres");
  std::ostringstream out, errors;
  app::ParseOutcome outcome =
      app::ParseCommandLine(static_cast<int>(args.size()), args.data(), out, errors);
  if (err) *err = errors.str();
  return outcome;
}

TEST(ServicesCommandLine, AdsNamesTheStandInFill) {
  for (const char* fill : {"fill", "nofill", "fail", "close-early"}) {
    app::ParseOutcome p = Parse({"--device", "--ads", fill});
    ASSERT_TRUE(p.config) << fill;
    EXPECT_EQ(p.config->ads, fill);
  }
  EXPECT_EQ(Parse({}).config->ads, "");
  std::string err;
  app::ParseOutcome bad = Parse({"--ads", "sometimes"}, &err);
  EXPECT_FALSE(bad.config);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST(ServicesCommandLine, AnalyticsListIsACommandWithTheDataDirectory) {
  app::ParseOutcome p = Parse({"analytics", "list", "--data-dir", "/tmp/qa"});
  ASSERT_TRUE(p.config);
  EXPECT_EQ(p.config->command, app::Command::AnalyticsList);
  EXPECT_EQ(p.config->dataDir, "/tmp/qa");
  // The word analytics without list after it gives no config.
  EXPECT_FALSE(Parse({"analytics"}).config);
}

}  // namespace
