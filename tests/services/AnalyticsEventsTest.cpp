/*
 * Checks the event maps and number texts that AnalyticsEvents builds against literal expectations,
 * with no engine or tracker involved. The keys and values are compared exactly, so a renamed key
 * or a changed number format fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/AnalyticsEvents.h"

namespace {

namespace AE = AnalyticsEvents;
using Values = engine::EventValues;

TEST(AnalyticsCatalogue, MapsCarryTheFixedKeysInOrder) {
  struct Case {
    const char* what;
    Values built;
    Values expected;
  };
  // Awards are cut down to whole tens, so 1234 is reported as 1230. A task label is the text with
  // its number joined on without a space, giving Build belts4, and complete_mission uses the bare
  // task text as its key.
  const Case cases[] = {
      {"empty", AE::Empty(), {{"", ""}}},
      {"level_start",
       AE::LevelStart(SceneType::TWO, std::string(AE::kUnlockCoffin) + "3"),
       {{"level_mode", "2"}, {"level_unlock", "coffin_3"}}},
      {"coin_spend",
       AE::CoinSpend("Bury 3 coffins", AE::Number(-1.0f), AE::kSourceConstruction),
       {{"level_mission", "Bury 3 coffins"},
        {"coin_spend_value", "-1"},
        {"coin_gain_source", "construction"}}},
      {"coin_gain",
       AE::CoinGain("", AE::Number(30.0f), AE::kSourceIncome),
       {{"level_mission", ""}, {"coin_gain_value", "30"}, {"coin_gain_source", "income"}}},
      {"mission award",
       AE::CoinGain(AE::TaskLabel("Build belts", 4), AE::Number(AE::AwardTens(1234)),
                    AE::kSourceMission),
       {{"level_mission", "Build belts4"},
        {"coin_gain_value", "1230"},
        {"coin_gain_source", "mission"}}},
      {"complete_mission",
       AE::CompleteMission("Build belts", 4),
       {{"Build belts", "Build belts4"}}},
      {"level_pass",
       AE::LevelPass(SceneType::ONE, 3725.5f),
       {{"level_mode", "1"}, {"level_time", "3725.5"}}},
      {"ad_reward", AE::AdScene(AE::kAdBalanceCar), {{"ad_scene", "Speed+30%"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected) << c.what;
}

// Whole values lose their decimal point and large ones stay written out: 1e7 gives 10000000, not
// 1e+07, while 8.333333 keeps its six decimals. An award below ten, such as 9, is cut to 0.
TEST(AnalyticsCatalogue, NumbersAreShortDecimalTextWithoutExponents) {
  const std::pair<float, const char*> cases[] = {
      {35000.0f, "35000"}, {-1.0f, "-1"},           {12.5f, "12.5"}, {0.1f, "0.1"},
      {1e7f, "10000000"},  {8.333333f, "8.333333"}, {0.0f, "0"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(AE::Number(value), text) << value;
  EXPECT_EQ(AE::Number(350), "350");
  EXPECT_EQ(AE::AwardTens(9), 0);
}

}  // namespace
