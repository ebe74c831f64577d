/*
 * Runs a scripted play session against a temporary data directory and checks that the analytics
 * listing prints the session's events in the order they were sent. The session writes through a
 * settings store that is closed before the listing opens the same directory, so what is compared
 * has been through the disk. Further tests cover a missing and an unreadable database, and how the
 * ad fill is picked from the command line option, the stored setting or the default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnalyticsCommand.h"
#include "app/ServiceSetup.h"
#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "support/TempDir.h"

namespace {

namespace AE = AnalyticsEvents;
constexpr float kFrame = 1.0f / 60.0f;

// Splits on newlines; a final newline adds no empty last entry, so the size equals the number of
// printed events.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A short session on the device path: what it sends is what `analytics list` prints.
TEST(AnalyticsList, PrintsWhatAScriptedDeviceSessionSentInOrder) {
  backend::InstallJsonCodec();
  testing_support::TempDir data;
  {
    // The store is declared first in this block and so destroyed last: the engine holds a raw
    // pointer to it. Closing the block also releases the database before ListAnalytics reads it.
    auto store = backend::SqliteSettingsStore::Open(data.Path()).store;
    ServiceSetup services({true, sdk::AdFill::Fill, data.Str(), false});
    engine::EngineSetup setup;
    setup.settings = store.get();
    // A fixed start makes the printed times predictable: after the first 2 s of frames the local
    // time reads 10:00:02.
    setup.clock = engine::MakeFixedStartClock({2026, 5, 1, 10, 0, 0});
    engine::Engine engine(std::move(setup));
    services.Install(engine);
    GameManager::Launch.systemType = SystemType::ANDROID;
    auto& ads = engine::GameObject::Create("AdvertisingManager").AddComponent<AdvertisingManager>();
    ads.timing = 0.0f;
    auto run = [&](float seconds) {
      // Rounding gives a whole number of frames despite float error: 2.0 s is 120 frames and 3.5 s
      // is 210.
      for (long i = 0; i < std::lround(seconds * 60.0f); ++i) engine.RunFrame(kFrame);
    };
    run(2.0f);  // the stand-in network initialises and loads

    ads.LogReporting(AE::kStartTutorial, AE::Empty());
    ads.LogReporting(AE::kLevelStart,
                     AE::LevelStart(SceneType::ONE, std::string(AE::kUnlockCoffin) + "0"));
    ads.LogReporting(AE::kCoinSpend,
                     AE::CoinSpend("", AE::Number(350.0f), AE::kSourceConstruction));
    ads.PlayPlaqueAdvertising("inter_money");
    run(3.5f);  // the interstitial runs its 3 s
    bool granted = false;
    // The callback runs once the ad has been answered, so the ad_reward event is sent from inside
    // it and comes last in the list.
    ads.PlayIncentiveAdvertising("pit_unlock", [&](bool watched) {
      granted = watched;
      if (watched) ads.LogReporting(AE::kAdReward, AE::AdScene(AE::kAdFreeConstruction));
    });
    run(0.5f);
    EXPECT_TRUE(services.AnswerAd("reward"));
    EXPECT_FALSE(services.AnswerAd("reward"));  // nothing open any more
    run(1.0f);
    EXPECT_TRUE(granted);
    // Three events logged directly, one for the interstitial, which the test does not log itself,
    // and one from the reward callback.
    EXPECT_EQ(services.Tracker().Sent().size(), 5u);
  }
  // Launch is static and outlives the engine, so it is reset here to keep the ANDROID setting out
  // of later tests.
  GameManager::Launch = {};

  std::ostringstream out, err;
  EXPECT_EQ(ListAnalytics(data.Str(), out, err), 0);
  EXPECT_EQ(err.str(), "");
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(
      lines[0],
      R"({"name":"start_tutorial","values":{"":""},"game_time":2.0,"local_time":"2026-05-01 10:00:02"})");
  EXPECT_EQ(
      lines[1].rfind(
          R"({"name":"level_start","values":{"level_mode":"1","level_unlock":"coffin_0"},)", 0),
      0u);
  EXPECT_EQ(
      lines[2].rfind(
          R"({"name":"coin_spend","values":{"level_mission":"","coin_spend_value":"350","coin_gain_source":"construction"},)",
          0),
      0u);
  EXPECT_EQ(lines[3].rfind(R"({"name":"ad_interstitial","values":{"":""},)", 0), 0u);
  EXPECT_EQ(lines[4].rfind(R"({"name":"ad_reward","values":{"ad_scene":"Free_construction"},)", 0),
            0u);
}

TEST(AnalyticsList, AnEmptyDataDirectoryListsNothingAndABrokenFileIsAnError) {
  testing_support::TempDir data;
  std::ostringstream out, err;
  EXPECT_EQ(ListAnalytics(data.Str(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();

  { std::ofstream(data.Path() / "settings.db") << "not a database, just some text.............."; }
  // Fresh streams, because err already holds the message of the first call.
  std::ostringstream out2, err2;
  EXPECT_EQ(ListAnalytics(data.Str(), out2, err2), 1);
  EXPECT_EQ(out2.str(), "");
  EXPECT_NE(err2.str().find("not a readable database"), std::string::npos) << err2.str();
}

// An explicit option wins over the stored key, a missing key means Fill, and an unknown word such
// as "sometimes" also falls back to Fill but writes one line to the log.
TEST(ServiceSetupAds, TheSettingsKeyChoosesTheFillWhenTheCommandLineDoesNot) {
  struct Case {
    std::optional<sdk::AdFill> option;
    const char* setting;  // nullptr: no key
    sdk::AdFill fill;
    bool complaint;
  };
  const Case cases[] = {
      {std::nullopt, nullptr, sdk::AdFill::Fill, false},
      {std::nullopt, "nofill", sdk::AdFill::NoFill, false},
      {sdk::AdFill::FailToShow, "nofill", sdk::AdFill::FailToShow, false},
      {std::nullopt, "sometimes", sdk::AdFill::Fill, true},
  };
  for (const Case& c : cases) {
    testing_support::TempDir data;
    auto store = backend::SqliteSettingsStore::Open(data.Path()).store;
    if (c.setting) store->SetString(ServiceSetup::kAdFillSetting, c.setting);
    ServiceSetup services({true, c.option, data.Str(), false});
    engine::EngineSetup setup;
    setup.settings = store.get();
    engine::Engine engine(std::move(setup));
    services.Install(engine);
    EXPECT_EQ(services.Ads().Config().fill, c.fill) << (c.setting ? c.setting : "-");
    EXPECT_EQ(engine.Log().TotalWritten(), c.complaint ? 1u : 0u);
    EXPECT_EQ(AdvertisingManager::Sdks().ads, &services.Ads());
    EXPECT_FALSE(services.AnswerAd("maybe"));
  }
}

}  // namespace
