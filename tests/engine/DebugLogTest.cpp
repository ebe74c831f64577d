/*
 * Checks that the log drops its oldest lines once it holds kMaxLines, while its running total
 * still counts them, and that text is kept and matched exactly.
 */
#include "platform/engine/DebugLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugLog, KeepsTheMostRecentLinesAndCountsEveryOne) {
  engine::DebugLog log;
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < engine::DebugLog::kMaxLines + extra; ++i)
    log.Write("line " + std::to_string(i));

  EXPECT_EQ(log.Lines().size(), engine::DebugLog::kMaxLines);
  EXPECT_EQ(log.TotalWritten(), engine::DebugLog::kMaxLines + extra);
  EXPECT_EQ(log.Lines().front(), "line 5");
  EXPECT_EQ(log.Lines().back(), "line " + std::to_string(engine::DebugLog::kMaxLines + 4));
  EXPECT_FALSE(log.Contains("line 4"));
  EXPECT_TRUE(log.Contains("line 5"));
}

TEST(DebugLog, KeepsLinesWordForWord) {
  engine::DebugLog log;
  log.Write("灵车已到达");
  log.Write("");
  EXPECT_TRUE(log.Contains("灵车已到达"));
  EXPECT_TRUE(log.Contains(""));
  // A part of a stored line does not count as a match.
  EXPECT_FALSE(log.Contains("灵车"));
}

}  // namespace
