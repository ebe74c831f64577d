/*
 * Plays a pretend ad network on a clock that moves only when Poll is called, and compares the
 * exact list of events that reaches the listener. The fixture's tests build a network with Make,
 * poll it through its start and loading, then show, click or answer ads and poll again. Showing,
 * clicking and answering change the card at once, but their events wait for the next Poll. PollFor
 * empties the shared list before it polls, so its result covers just the time polled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdk/StandInAdNetwork.h"

namespace {

using sdk::AdAnswer;
using sdk::AdFill;
using Events = std::vector<std::string>;

// Every event as one line of text, in the order heard.
class Heard final : public engine::AdNetworkListener {
 public:
  Events events;
  void OnSdkInitialized() override { events.push_back("init"); }
  void OnRewardedVideoAvailabilityChanged(bool a) override {
    events.push_back(a ? "rewarded ready" : "rewarded not ready");
  }
  void OnRewardedVideoShown(const std::string& p) override { events.push_back("shown " + p); }
  // A failed show reports its error text where the other events of a rewarded video carry the
  // placement, so the expected strings hold the message itself.
  void OnRewardedVideoShowFailed(const std::string& e) override { events.push_back("failed " + e); }
  void OnRewardedVideoStarted(const std::string& p) override { events.push_back("started " + p); }
  void OnRewardedVideoEnded(const std::string& p) override { events.push_back("ended " + p); }
  void OnRewardedVideoRewarded(const std::string& p) override { events.push_back("rewarded " + p); }
  void OnRewardedVideoClicked(const std::string& p) override { events.push_back("clicked " + p); }
  void OnRewardedVideoClosed(const std::string& p) override { events.push_back("closed " + p); }
  void OnInterstitialAvailabilityChanged(bool a) override {
    events.push_back(a ? "interstitial ready" : "interstitial not ready");
  }
  void OnInterstitialShown(const std::string& p) override { events.push_back("i-shown " + p); }
  void OnInterstitialShowFailed(const std::string& e) override {
    events.push_back("i-failed " + e);
  }
  void OnInterstitialClicked(const std::string& p) override { events.push_back("i-clicked " + p); }
  void OnInterstitialClosed(const std::string& p) override { events.push_back("i-closed " + p); }
};

class StandIn : public ::testing::Test {
 protected:
  // The four lengths are seconds: 0.5 to initialise, 1 to load, 4 for a rewarded video and 2 for
  // an interstitial. Assigning a new network starts its clock afresh, which lets the tests loop
  // over cases; the listener is set afterwards, on the new state.
  void Make(AdFill fill) {
    network = sdk::StandInAdNetwork({fill, 0.5f, 1.0f, 4.0f, 2.0f});
    network.SetListener(&heard);
  }
  // Polls in steps of 1/8 s (exact in binary, like every length here) and returns what was
  // heard meanwhile.
  Events PollFor(float seconds) {
    heard.events.clear();
    // Rounding gives a whole number of polls, for example 0.375 / 0.125 = 3. A length that is not
    // a multiple of the step would be rounded to the nearest one.
    for (long i = 0; i < std::lround(seconds / kStep); ++i) network.Poll(kStep);
    return heard.events;
  }
  static constexpr float kStep = 0.125f;
  sdk::StandInAdNetwork network;
  Heard heard;
};

TEST_F(StandIn, ItInitialisesThenLoadsBothKindsOfAd) {
  Make(AdFill::Fill);
  // Three polls reach 0.375 s, one step short of the 0.5 s that initialising takes; the fourth
  // poll brings the event. Loading starts only then, so both ads are ready 1 s later.
  EXPECT_EQ(PollFor(0.375f), Events{});
  EXPECT_EQ(PollFor(kStep), Events{"init"});
  EXPECT_FALSE(network.IsRewardedVideoReady());
  EXPECT_EQ(PollFor(1.0f), (Events{"rewarded ready", "interstitial ready"}));
  EXPECT_TRUE(network.IsRewardedVideoReady());
  EXPECT_TRUE(network.IsInterstitialReady());
}

TEST_F(StandIn, ARewardedVideoRunsItsLengthAndEndsAsTheFillSays) {
  struct Case {
    AdFill fill;
    float runs;  // seconds until its last event
    Events after;
  };
  const Case cases[] = {
      {AdFill::Fill, 4.0f, {"ended RewardedAds", "rewarded RewardedAds", "closed RewardedAds"}},
      {AdFill::CloseEarly, 2.0f, {"closed RewardedAds"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sdk::AdFillName(c.fill));
    Make(c.fill);
    PollFor(2.0f);
    // Holds the start and loading events of the 2 s just polled; the list must still equal this
    // copy after the show call.
    const Events before = heard.events;
    network.ShowRewardedVideo("RewardedAds");
    EXPECT_TRUE(network.Card().open);
    EXPECT_EQ(heard.events, before);  // nothing is heard inside the call
    EXPECT_EQ(PollFor(kStep),
              (Events{"rewarded not ready", "shown RewardedAds", "started RewardedAds"}));
    // One step was polled above and one is left for the end. For the 4 s run this is 3.75 s or 30
    // polls, which leaves the card at 3.875 s, still open.
    EXPECT_EQ(PollFor(c.runs - 2 * kStep), Events{});
    EXPECT_NEAR(network.Card().elapsed, c.runs - kStep, 1e-6f);
    EXPECT_EQ(PollFor(kStep), c.after);
    EXPECT_FALSE(network.Card().open);
    // The interstitial was not used, so it stays loaded and only the rewarded video is announced
    // again.
    EXPECT_EQ(PollFor(1.0f), Events{"rewarded ready"});  // the next one loads
  }
}

TEST_F(StandIn, NoFillNeverLoadsAndShowsFailAtOnce) {
  Make(AdFill::NoFill);
  // Five seconds is far beyond initialising and loading, yet each "not ready" is heard just once
  // and not again at every poll.
  EXPECT_EQ(PollFor(5.0f), (Events{"init", "rewarded not ready", "interstitial not ready"}));
  network.ShowRewardedVideo("RewardedAds");
  network.ShowInterstitial("InterstitialAds");
  EXPECT_EQ(PollFor(kStep), (Events{"failed no ad is loaded", "i-failed no ad is loaded"}));
}

TEST_F(StandIn, FailToShowUsesUpTheAdAndReportsTheFailure) {
  Make(AdFill::FailToShow);
  PollFor(2.0f);
  network.ShowInterstitial("InterstitialAds");
  EXPECT_FALSE(network.Card().open);
  // The loaded ad is taken before the failure is reported, so "not ready" comes first, and another
  // one has to load for 1 s.
  EXPECT_EQ(PollFor(kStep), (Events{"interstitial not ready",
                                    "i-failed the stand-in ad network was told to fail"}));
  EXPECT_EQ(PollFor(1.0f), Events{"interstitial ready"});
}

TEST_F(StandIn, AnAnswerEndsTheOpenCardAtOnce) {
  struct Case {
    AdAnswer answer;
    Events heard;
  };
  const Case cases[] = {
      {AdAnswer::Reward, {"ended RewardedAds", "rewarded RewardedAds", "closed RewardedAds"}},
      {AdAnswer::Close, {"closed RewardedAds"}},
      {AdAnswer::Fail, {"failed the stand-in ad network was told to fail"}},
  };
  for (const Case& c : cases) {
    Make(AdFill::Fill);
    PollFor(2.0f);
    EXPECT_FALSE(network.Answer(c.answer));  // nothing open yet
    network.ShowRewardedVideo("RewardedAds");
    // Lets the events of the show be heard and dropped, so the last poll of the case brings just
    // the click and what the answer causes.
    PollFor(0.5f);
    EXPECT_TRUE(network.Click());
    EXPECT_TRUE(network.Answer(c.answer));
    EXPECT_FALSE(network.Card().open);
    // The click was made before the answer and must be heard before it. A failing answer ends the
    // card without a "closed" event.
    Events expected{"clicked RewardedAds"};
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
    EXPECT_EQ(PollFor(kStep), expected);
  }
}

TEST_F(StandIn, OneCardAtATimeAndAnInterstitialHasNoReward) {
  Make(AdFill::CloseEarly);
  PollFor(2.0f);
  network.ShowInterstitial("InterstitialAds");
  network.ShowRewardedVideo("RewardedAds");
  EXPECT_EQ(network.Card().format, sdk::AdFormat::Interstitial);
  // The refused rewarded video is not used up: no "rewarded not ready" is heard, only the failure.
  EXPECT_EQ(PollFor(kStep), (Events{"interstitial not ready", "i-shown InterstitialAds",
                                    "failed another ad is showing"}));
  EXPECT_EQ(PollFor(2.0f), (Events{"i-closed InterstitialAds"}));  // runs its whole length
}

TEST(StandInSettings, FillsAndAnswersAreNamedAsOnTheCommandLine) {
  // Each name must parse back to its own value, so a new fill needs its text in both directions.
  // Unknown words give nullopt, not a default.
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::FailToShow, AdFill::CloseEarly})
    EXPECT_EQ(sdk::ParseAdFill(sdk::AdFillName(fill)), fill);
  EXPECT_EQ(sdk::ParseAdFill("close-early"), AdFill::CloseEarly);
  EXPECT_EQ(sdk::ParseAdFill("always"), std::nullopt);
  EXPECT_EQ(sdk::ParseAdAnswer("reward"), AdAnswer::Reward);
  EXPECT_EQ(sdk::ParseAdAnswer("close"), AdAnswer::Close);
  EXPECT_EQ(sdk::ParseAdAnswer("fail"), AdAnswer::Fail);
  EXPECT_EQ(sdk::ParseAdAnswer("skip"), std::nullopt);
}

}  // namespace
