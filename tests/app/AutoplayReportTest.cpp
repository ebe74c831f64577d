// The autoplay report's bookkeeping: stretches without earning or buying, the minutes, the
// files written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AutoplayReport.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/TempDir.h"

namespace {

using app::AutoplayReport;

// One second of frames from `from` to `to`, earning `money` at the times listed.
void Play(AutoplayReport& report, double from, double to, const std::vector<double>& earnings) {
  for (double t = from; t < to; t += 1.0) {
    report.Frame(t, 1.0, 0, 100.0f, true, false, "collecting money");
    // The half-open second reports each listed time exactly once: 10 belongs to the step from 10
    // to 11, not to the one before it.
    for (double e : earnings)
      if (e >= t && e < t + 1.0) report.Earned(e, 10.0f);
  }
}

// The start and the end of the run bound a stretch just as earnings do. In the last case the gaps
// are 0 to 130, 130 to 260 and 260 to 390, each 130 s and over the limit, while the remaining 10 s
// are not.
TEST(AutoplayReport, AStretchLongerThanTwoMinutesWithoutProgressIsAStall) {
  struct Case {
    std::vector<double> earnings;
    std::size_t stalls;
  };
  const Case cases[] = {
      {{10, 100, 200, 300}, 0},  // at most 100 s apart, and to the end
      {{10, 200, 300}, 1},       // 190 s without anything
      {{10}, 1},                 // nothing from 10 s to the end (400 s)
      {{130, 260, 390}, 3},      // from the start, and twice again
  };
  for (const Case& c : cases) {
    AutoplayReport report("fill");
    Play(report, 0.0, 400.0, c.earnings);
    report.End(400.0, {}, false);
    EXPECT_EQ(report.Stalls().size(), c.stalls) << c.earnings.size() << " earnings";
  }
}

// The last earning is at 5 s and the purchase at 150 s, so the single stall covers 145 s. After it
// the gaps are at most 10 s, and no second stall appears.
TEST(AutoplayReport, APurchaseEndsAStallAndTheMinutesAddUp) {
  AutoplayReport report("nofill");
  Play(report, 0.0, 150.0, {5});
  report.Bought({150.0, 0, "plot 1", "plot", 300.0f, 0.0f, false, 900.0f});
  Play(report, 150.0, 180.0, {160, 170});
  report.End(180.0, {"belt 2 (ad)"}, false);
  ASSERT_EQ(report.Stalls().size(), 1u);
  EXPECT_DOUBLE_EQ(report.Stalls()[0].from, 5.0);
  EXPECT_DOUBLE_EQ(report.Stalls()[0].to, 150.0);
  // 180 s make exactly three minutes, with no empty fourth one.
  ASSERT_EQ(report.Minutes().size(), 3u);
  EXPECT_FLOAT_EQ(report.Minutes()[0].income, 10.0f);
  // The earnings at 160 s and 170 s both fall in the third minute, 10 each.
  EXPECT_FLOAT_EQ(report.Minutes()[2].income, 20.0f);
  // The second minute holds 60 frames of 1 s, and every one of them counts towards both totals.
  EXPECT_DOUBLE_EQ(report.Minutes()[1].walking, 60.0);
  EXPECT_DOUBLE_EQ(report.Minutes()[1].nothingAffordable, 60.0);
}

TEST(AutoplayReport, WritesTheRecordAndTheSummary) {
  backend::InstallJsonCodec();
  testing_support::TempDir dir;
  AutoplayReport report("fill");
  Play(report, 0.0, 90.0, {30, 60});
  // Reported after the frames up to 90 s have been played, yet with its own time of 40 s, which
  // the record and the milestone keep.
  report.Bought({40.0, 0, "belt 0", "belt", 100.0f, 0.0f, false, 260.0f});
  report.Milestone("ONE: belt 0", 40.0);
  report.End(90.0, {"world map"}, false);
  std::string error;
  // Neither "new" nor "folder" exists in the fresh directory, so Write has to create the whole
  // path.
  ASSERT_TRUE(report.Write(dir.Str() + "/new/folder", error)) << error;

  std::ifstream json(dir.Str() + "/new/folder/report.json");
  std::stringstream text;
  text << json.rdbuf();
  const std::optional<engine::JsonValue> doc = engine::Json::Parse(text.str(), error);
  ASSERT_TRUE(doc) << error;
  ASSERT_EQ(doc->Find("purchases")->AsArray().size(), 1u);
  EXPECT_DOUBLE_EQ(doc->Find("purchases")->AsArray()[0].Find("walletBefore")->AsDouble(), 260.0);
  // 90 s fill one minute and half of another, and the unfinished minute is written too.
  EXPECT_EQ(doc->Find("minutes")->AsArray().size(), 2u);
  EXPECT_EQ(doc->Find("neverBought")->AsArray()[0].AsString(), "world map");

  std::ifstream md(dir.Str() + "/new/folder/report.md");
  std::stringstream summary;
  summary << md.rdbuf();
  EXPECT_NE(summary.str().find("| ONE: belt 0 | 0:00:40 |"), std::string::npos) << summary.str();
  EXPECT_NE(summary.str().find("- world map"), std::string::npos);

  // Directories cannot be created under /proc, so this write has to fail and say why.
  EXPECT_FALSE(report.Write("/proc/no-such-place", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
