/*
 * Checks calendar times as text, as seconds since 1970 and as the reading of a clock that starts
 * at a chosen moment. Most inputs go through At, which parses the text and fails the test if it
 * cannot, and most results are compared as text so that a failure shows readable dates. The last
 * two tests join the clock to the engine, whose running time moves it on from its start.
 */
#include "platform/engine/LocalClock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"

namespace {

using engine::LocalDateTime;

// A bad text fails the test but does not stop it: the caller goes on with a default value.
LocalDateTime At(const std::string& text) {
  auto t = LocalDateTime::Parse(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(LocalDateTime{});
}

class ClockText : public ::testing::TestWithParam<std::string> {};

// 2000 is a leap year because it divides by 400. 2038-01-19 03:14:08 is one second more than a
// signed 32-bit count of seconds can hold.
INSTANTIATE_TEST_SUITE_P(Dates, ClockText,
                         ::testing::Values("2024-02-29 23:59:59", "1970-01-01 00:00:00",
                                           "2000-02-29 12:30:05", "2038-01-19 03:14:08",
                                           "1999-12-31 00:00:01"));

TEST_P(ClockText, ReadsBackWhatItWrites) { EXPECT_EQ(At(GetParam()).ToText(), GetParam()); }

TEST(LocalClock, ParseAcceptsTheCommandLinesTForm) {
  EXPECT_EQ(At("2024-05-06T07:08:09"), At("2024-05-06 07:08:09"));
  EXPECT_EQ(At("2024-05-06T07:08:09"), (LocalDateTime{2024, 5, 6, 7, 8, 9}));
}

class ClockRejects : public ::testing::TestWithParam<std::string> {};

// 2100 divides by 100 but not by 400, so it has no February 29. Hour 24 and second 60 are refused
// too, as are a month without its leading zero, a date alone and a trailing space.
INSTANTIATE_TEST_SUITE_P(BadText, ClockRejects,
                         ::testing::Values("2023-02-29 00:00:00", "2100-02-29 00:00:00",
                                           "2024-13-01 00:00:00", "2024-00-10 00:00:00",
                                           "2024-04-31 10:00:00", "2024-01-00 10:00:00",
                                           "2024-01-01 24:00:00", "2024-01-01 23:60:00",
                                           "2024-01-01 23:59:60", "2024-1-01 00:00:00",
                                           "2024-01-01", "", "2024-01-01x00:00:00",
                                           "2024-01-01 00:00:00 ", "abcd-01-01 00:00:00",
                                           "2024/01/01 00:00:00", "2024-01-01 -1:00:00"));

TEST_P(ClockRejects, ImpossibleOrMalformedText) {
  EXPECT_FALSE(LocalDateTime::Parse(GetParam()).has_value()) << GetParam();
}

TEST(LocalClock, CountsSecondsFromTheEpoch) {
  // From 1970 to 2000 there are 30 years with 7 leap days: 10957 days of 86400 seconds.
  EXPECT_EQ(At("2000-01-01 00:00:00").ToEpochSeconds(), 946684800);
  EXPECT_EQ(LocalDateTime::FromEpochSeconds(946684800).ToText(), "2000-01-01 00:00:00");
  // Times before 1970 must round down to the day: -1 is second 86399 of the day before, not a
  // negative time on day 0.
  EXPECT_EQ(LocalDateTime::FromEpochSeconds(-1).ToText(), "1969-12-31 23:59:59");
}

struct AddCase {
  const char* from;
  double seconds;
  const char* to;
};

class ClockAdds : public ::testing::TestWithParam<AddCase> {};

// Fractions round down, not towards zero: 1.9 moves one second on, while -0.5 moves a whole second
// back. 2024 is a leap year, so 366 days lead exactly to the next January 1.
INSTANTIATE_TEST_SUITE_P(
    Spans, ClockAdds,
    ::testing::Values(AddCase{"2024-02-28 23:59:30", 45, "2024-02-29 00:00:15"},
                      AddCase{"2023-12-31 23:59:59", 1, "2024-01-01 00:00:00"},
                      AddCase{"2024-01-01 00:00:00", 86400.0 * 366, "2025-01-01 00:00:00"},
                      AddCase{"2024-03-01 00:00:00", -1, "2024-02-29 23:59:59"},
                      AddCase{"2024-03-01 00:00:00", 1.9, "2024-03-01 00:00:01"},
                      AddCase{"2024-03-01 00:00:00", -0.5, "2024-02-29 23:59:59"}));

TEST_P(ClockAdds, MovesAcrossDaysMonthsAndYearsInWholeSeconds) {
  EXPECT_EQ(At(GetParam().from).AddSeconds(GetParam().seconds).ToText(), GetParam().to);
}

TEST(LocalClock, AFixedStartClockAdvancesWithUnscaledTimeSinceLaunch) {
  const LocalDateTime start = At("2024-05-06 23:59:59");
  engine::EngineSetup setup;
  setup.clock = engine::MakeFixedStartClock(start);
  engine::Engine engine(std::move(setup));
  EXPECT_EQ(engine.GetClock().Now(), start);

  engine::Time::SetTimeScale(0.0f);  // a paused game still sees the clock move
  // Three frames of 0.5 make 1.5 seconds, of which one whole second counts: 23:59:59 becomes
  // midnight of the next day.
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.5f);
  EXPECT_EQ(engine.GetClock().Now().ToText(), "2024-05-07 00:00:00");
}

// With no engine there is no running time to add, so Now() has to work without one.
TEST(LocalClock, AFixedStartClockWithNoEngineStaysAtItsStart) {
  auto clock = engine::MakeFixedStartClock(At("2024-05-06 10:00:00"));
  EXPECT_EQ(clock->Now().ToText(), "2024-05-06 10:00:00");
}

}  // namespace
