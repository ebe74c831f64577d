// The start-up report: pieces in sequence add up to the time to the first frame, parts
// measured inside a piece come out of it, and pieces run alongside are listed apart.
#include <gtest/gtest.h>

#include "app/StartupTimeline.h"

namespace {

using app::StartupTimeline;

double SequenceSum(const StartupTimeline& t) {
  double sum = 0.0;
  for (const char* piece : {"store", "window", "SDL video", "scene"}) sum += t.Milliseconds(piece);
  return sum;
}

TEST(StartupTimeline, PartsComeOutOfTheirPieceAndPiecesAlongsideDoNotCount) {
  StartupTimeline t;
  t.Mark("store");
  t.Mark("window");
  const double window = t.Milliseconds("window");
  t.Split("window", "SDL video", window + 1000.0);  // never more than the piece held
  t.Split("nothing", "ghost", 5.0);                 // no such piece: nothing moves
  t.Mark("scene");
  t.Beside("navmesh", 12.5);

  EXPECT_EQ(t.Milliseconds("window"), 0.0);
  EXPECT_EQ(t.Milliseconds("SDL video"), window);
  EXPECT_EQ(t.Milliseconds("ghost"), 0.0);
  EXPECT_NEAR(SequenceSum(t), t.TotalMilliseconds(), t.TotalMilliseconds() * 1e-9 + 1e-9);

  const std::string report = t.Report();
  EXPECT_EQ(report.rfind("start-up: ", 0), 0u) << report;
  EXPECT_NE(report.find(" ms to the first frame: store "), std::string::npos) << report;
  EXPECT_LT(report.find("window 0.0 ms, SDL video"), report.find("scene")) << report;
  EXPECT_NE(report.find("(alongside: navmesh 12.5 ms)"), std::string::npos) << report;
}

}  // namespace
