// The statistics' counters and their stored text: the best income in a minute as a sliding
// window of game time, amounts that count nothing, bounds, and what the store gives back for a
// store without statistics, an older text, a damaged text with or without its copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/ScratchSettingsStore.h"
#include "core/GameStatistics.h"
#include "core/SaveChecksum.h"
#include "core/StatisticsStore.h"
#include "platform/backend/NlohmannJsonCodec.h"

namespace {

TEST(GameStatistics, TheBestMinuteIsTheMostEarnedInAnySixtySecondsOfGameTime) {
  GameStatistics s;
  s.Earned(100.0, 0.5);
  s.Earned(50.0, 59.9);  // the same minute as the first
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, 150.0);
  s.Earned(30.0, 60.2);  // the first has left the window: 50 + 30
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, 150.0);
  s.Earned(90.0, 61.0);  // 50 + 30 + 90
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, 170.0);
  s.Earned(10.0, 500.0);  // long after: a window of its own
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, 170.0);
  s.Earned(200.0, 3.0);  // a clock that ran back starts the window again
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, 200.0);
  EXPECT_DOUBLE_EQ(s.Counts().earned, 480.0);
}

TEST(GameStatistics, AmountsThatAreNotPositiveAndFiniteCountNothingAndTotalsStayBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  GameStatistics s;
  for (double amount : {0.0, -5.0, nan, inf, -inf}) {
    s.Earned(amount, 1.0);
    s.Spent(amount);
  }
  EXPECT_EQ(s.Counts(), StatisticsCounts{});
  s.Earned(1.0e30, 1.0);
  s.Earned(1.0e30, 2.0);
  s.Spent(1.0e30);
  s.Spent(1.0e30);
  EXPECT_DOUBLE_EQ(s.Counts().earned, StatisticsCounts::kMoneyLimit);
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, StatisticsCounts::kMoneyLimit);
  EXPECT_DOUBLE_EQ(s.Counts().spent, StatisticsCounts::kMoneyLimit);
  s.Earned(5.0, nan);  // no time to place it in a minute: counted in the total only
  EXPECT_DOUBLE_EQ(s.Counts().bestPerMinute, StatisticsCounts::kMoneyLimit);

  StatisticsCounts full;
  full.burials = StatisticsCounts::kCountLimit;
  s.Restore(full);
  s.Burial();
  EXPECT_EQ(s.Counts().burials, StatisticsCounts::kCountLimit);
}

class StatisticsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }

  static StatisticsCounts Some() { return {1234.5, 700.0, 12, 5, 2, 1, 3, 480.25}; }
  app::ScratchSettingsStore store;
};

TEST_F(StatisticsStoreTest, WhatIsWrittenReadsBackAndEachSceneHasItsOwnKeys) {
  StatisticsStore::Write(store, SceneType::ONE, Some());
  StatisticsCounts two;
  two.burials = 9;
  StatisticsStore::Write(store, SceneType::TWO, two);
  EXPECT_TRUE(store.HasKey("Statistics.check"));
  EXPECT_TRUE(store.HasKey("NewStatistics.backup"));
  const StatisticsStore::Stored one = StatisticsStore::Read(store, SceneType::ONE);
  EXPECT_EQ(one.counts, Some());
  EXPECT_TRUE(one.problem.empty());
  EXPECT_EQ(StatisticsStore::Read(store, SceneType::TWO).counts, two);
}

TEST_F(StatisticsStoreTest, AStoreWithoutStatisticsOrWithAnOlderTextCountsZeroForWhatItLacks) {
  EXPECT_EQ(StatisticsStore::Load(store, SceneType::ONE).counts, StatisticsCounts{});
  EXPECT_FALSE(StatisticsStore::Load(store, SceneType::ONE).damaged);
  store.SetString("Statistics", R"({"burials":4,"earned":10})");  // no checksum, members missing
  const StatisticsStore::Stored stored = StatisticsStore::Read(store, SceneType::ONE);
  EXPECT_EQ(stored.counts.burials, 4);
  EXPECT_DOUBLE_EQ(stored.counts.earned, 10.0);
  EXPECT_EQ(stored.counts.cremations, 0);
  EXPECT_TRUE(stored.problem.empty());
}

TEST_F(StatisticsStoreTest, TextsTheGameCannotHoldAreRefused) {
  const char* refused[] = {
      "[1,2]",
      "{\"burials\":",
      R"({"burials":-1})",
      R"({"burials":2.5})",
      R"({"burials":"4"})",
      R"({"burials":1e300})",
      R"({"earned":-0.5})",
      R"({"earned":1e31})",
      R"({"bestPerMinute":null})",
  };
  for (const char* text : refused) {
    std::string error;
    EXPECT_FALSE(StatisticsStore::FromText(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(StatisticsStoreTest, ADamagedTextGivesWayToItsCopyOrIsKeptAndTheCountsStartAgain) {
  StatisticsStore::Write(store, SceneType::ONE, Some());
  const std::string good = store.GetString("Statistics");
  store.SetString("Statistics", good.substr(0, good.size() - 3));  // a truncated text
  StatisticsStore::Stored stored = StatisticsStore::Load(store, SceneType::ONE);
  EXPECT_EQ(stored.counts, Some());
  EXPECT_FALSE(stored.damaged);
  EXPECT_NE(stored.problem.find("Statistics.backup"), std::string::npos) << stored.problem;

  const std::string flipped =
      "{\"earned\":9234.5" + good.substr(std::string("{\"earned\":1234.5").size());
  store.SetString("Statistics", flipped);  // reads as JSON, but not its checksum
  store.SetString("Statistics.backup", "");
  stored = StatisticsStore::Load(store, SceneType::ONE);
  EXPECT_TRUE(stored.damaged);
  EXPECT_EQ(stored.counts, StatisticsCounts{});
  EXPECT_EQ(store.GetString("Statistics.unreadable"), flipped);
  EXPECT_NE(stored.problem.find("Statistics.unreadable"), std::string::npos) << stored.problem;
  StatisticsStore::Load(store, SceneType::ONE);  // the same text is not copied twice
  EXPECT_FALSE(store.HasKey("Statistics.unreadable.2"));
}

TEST_F(StatisticsStoreTest, AnImportedTextIsCheckedWithItsChecksum) {
  const std::string text = StatisticsStore::Text(Some());
  std::string error;
  EXPECT_TRUE(StatisticsStore::Readable(text, SaveChecksum::Of(text), error)) << error;
  EXPECT_TRUE(StatisticsStore::Readable(text, std::nullopt, error)) << error;
  EXPECT_FALSE(StatisticsStore::Readable(text, SaveChecksum::Of(text + " "), error));
}

}  // namespace
