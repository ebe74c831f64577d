#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteEventOutbox.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/NoOpSocialSdk.h"
#include "platform/sdk/OutboxEventTracker.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "support/TempDir.h"

namespace {

using sdk::AdFill;

// The fixed time step of these tests: the half-second answer delay is 30 of these frames, and the
// waits around it are written as 0.5 s plus or minus a few frames.
constexpr float kFrame = 1.0f / 60.0f;
// A refused rewarded request logs this text straight after its placement name; a refused
// interstitial and a desktop request log it alone.
constexpr const char* kCannotPlay = "正在CD或者不能播放.";

class Ads : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }
  // Launch and the SDK set outlive a single test, so values left here would steer the next one.
  // The SDK pointers lead into this fixture and must be dropped before its members are destroyed.
  void TearDown() override {
    GameManager::Launch = {};
    AdvertisingManager::UseSdks({});
  }

  // The device path with the stand-in SDKs: ads load 0.5 s after start, videos run 2 s.
  void UseDevice(AdFill fill) {
    // Selects the path that talks to the SDKs. It has to be set before the manager runs its first
    // frame, which is why the desktop test can still override it between UseDevice and
    // StartManager.
    GameManager::Launch.systemType = SystemType::ANDROID;
    network =
        std::make_unique<sdk::StandInAdNetwork>(sdk::StandInAdConfig{fill, 0.1f, 0.5f, 2.0f, 1.0f});
    std::string error;
    store = backend::SqliteSettingsStore::Open(dir.Path()).store;  // makes settings.db
    outbox = backend::SqliteEventOutbox::Open(dir.Path(),
                                              backend::SqliteEventOutbox::Mode::ReadWrite, error);
    ASSERT_NE(outbox, nullptr) << error;
    tracker = std::make_unique<sdk::OutboxEventTracker>(outbox.get());
    AdvertisingManager::UseSdks({network.get(), tracker.get(), &social});
  }
  // timing is the cooldown in seconds: showing an ad copies it into countdown. It is set before
  // the first frame runs, and the second that follows covers the 0.5 s load, so a test starts with
  // an ad ready, or with the refusal already known.
  AdvertisingManager& StartManager(float timing = 5.0f) {
    auto& manager =
        engine::GameObject::Create("AdvertisingManager").AddComponent<AdvertisingManager>();
    manager.timing = timing;
    RunFor(1.0f);  // the SDK initialises and loads
    return manager;
  }
  void RunFor(float seconds) {
    // The small slack absorbs float drift in the sum of steps. RunFor(0.5f) gives 30 frames;
    // without the slack, a sum that lands just under 0.5 would add a 31st and blur the checks made
    // a frame or two around the delay.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
  }
  // Runs until the line is logged (at most limit seconds).
  bool RunUntilLogged(const std::string& line, float limit = 10.0f) {
    // The log is searched before each step, so a line already there returns at once without
    // running a frame, and a new line stops the run on the frame that wrote it. Text logged by an
    // earlier ad counts as found too.
    for (float t = 0.0f; t < limit; t += kFrame) {
      if (engine.Log().Contains(line)) return true;
      engine.RunFrame(kFrame);
    }
    // Catches a line written by the last frame of the limit, which the loop has not looked at yet.
    return engine.Log().Contains(line);
  }
  // Appends rather than overwrites, so comparing answers as a whole checks the number of replies
  // and their order as well as their values. The callback captures the fixture and is valid only
  // while it lives.
  std::function<void(bool)> Recorder() {
    return [this](bool watched) { answers.push_back(watched); };
  }
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& e : tracker->Sent()) names.push_back(e.name);
    return names;
  }

  // The SDKs outlive the engine: the manager lets go of them when the world goes.
  testing_support::TempDir dir;
  std::unique_ptr<backend::SqliteSettingsStore> store;
  std::unique_ptr<sdk::StandInAdNetwork> network;
  std::unique_ptr<backend::SqliteEventOutbox> outbox;
  // Works on a raw pointer to the outbox, hence its place after it: members are destroyed in
  // reverse order, so the tracker goes first.
  std::unique_ptr<sdk::OutboxEventTracker> tracker;
  sdk::NoOpSocialSdk social;
  engine::Engine engine{{}};
  std::vector<bool> answers;
};

// The platform is switched to WINDOWS although working SDKs are installed, which shows that the
// platform alone decides. The reward is true within the call even though the log says the ad
// cannot play, and 3 s of frames, longer than a 2 s video, bring no event and no SDK set-up.
TEST_F(Ads, OnTheDesktopARewardedRequestIsGrantedWithinTheCallAndNothingIsSent) {
  UseDevice(AdFill::Fill);
  GameManager::Launch.systemType = SystemType::WINDOWS;
  AdvertisingManager& ads = StartManager();
  ads.PlayIncentiveAdvertising("pit_unlock", Recorder());
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(engine.Log().Lines().back(), kCannotPlay);
  ads.LogReporting(AnalyticsEvents::kCoinGain, AnalyticsEvents::CoinGain("t", "10", "income"));
  ads.PlayPlaqueAdvertising("inter_money");
  RunFor(3.0f);
  EXPECT_TRUE(tracker->Sent().empty());
  EXPECT_FALSE(ads.SdksSetUp());
  EXPECT_FALSE(network->Initialized());  // never polled
  EXPECT_FALSE(social.IsInitialized());
}

// The load reports False during StartManager, so no video is ready and the callback runs with
// false inside the call, with no half-second delay. The countdown stays 0 because only a shown ad
// starts the cooldown.
TEST_F(Ads, WithNoFillEveryRequestIsRefusedAtOnce) {
  UseDevice(AdFill::NoFill);
  AdvertisingManager& ads = StartManager();
  ads.PlayIncentiveAdvertising("pit_unlock", Recorder());
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  ads.PlayIncentiveAdvertising("staff__num", Recorder());
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(engine.Log().Contains("播放激励广告：pit_unlock"));
  EXPECT_TRUE(engine.Log().Contains(std::string("pit_unlock") + kCannotPlay));
  EXPECT_TRUE(engine.Log().Contains(std::string("staff__num") + kCannotPlay));
  EXPECT_TRUE(engine.Log().Contains("奖励广告预加载回调：False"));
  EXPECT_EQ(ads.countdown, 0.0f);
}

// The caller's name, balance_prop, appears in the log, while the network is given the fixed
// placement RewardedAds. Showing the video starts the 5 s countdown at once, but the callback
// waits for the reward and then another half second.
TEST_F(Ads, AWatchedVideoIsAnsweredHalfASecondAfterItsReward) {
  UseDevice(AdFill::Fill);
  AdvertisingManager& ads = StartManager(5.0f);
  ASSERT_TRUE(engine.Log().Contains("SDK初始化成功"));
  ASSERT_TRUE(engine.Log().Contains("奖励广告预加载回调：True"));
  ads.PlayIncentiveAdvertising("balance_prop", Recorder());
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(engine.Log().Contains("播放激励成功：balance_prop"));
  EXPECT_EQ(ads.countdown, 5.0f);
  EXPECT_EQ(network->Card().placement, "RewardedAds");

  ASSERT_TRUE(RunUntilLogged("激励广告播放成功：RewardedAds"));
  for (const char* line :
       {"奖励视频广告显示事件: RewardedAds", "奖励视频广告启动事件: RewardedAds",
        "奖励视频广告结束事件: RewardedAds", "奖励视频广告关闭事件: RewardedAds"})
    EXPECT_TRUE(engine.Log().Contains(line)) << line;
  // RunUntilLogged stopped on the reward's own frame, so this runs 28 of the 30 frames of the
  // delay and must find no answer. The 3 frames after it make 31, just past the delay.
  RunFor(0.5f - 2 * kFrame);
  EXPECT_TRUE(answers.empty());
  RunFor(3 * kFrame);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(ads.PendingAnswers(), 0u);
}

// Both kinds of ad start the same countdown, but only the interstitial obeys it. isPlay tells
// whether the cooldown is over: false about 3 s after the first video was shown, true once the
// second video's 5 s have passed.
TEST_F(Ads, AnInterstitialWaitsForTheCooldownOfAnyAdWhileRewardedVideosDoNot) {
  UseDevice(AdFill::Fill);
  AdvertisingManager& ads = StartManager(5.0f);
  ads.PlayIncentiveAdvertising("goldbuff_prop", Recorder());
  ASSERT_TRUE(RunUntilLogged("激励广告播放成功：RewardedAds"));
  RunFor(1.0f);  // the next video loads; about 3 s of the 5 s cooldown have gone
  EXPECT_FALSE(ads.isPlay);

  // Counts lines written in total, so the refusal is shown to log exactly one line, without a
  // placement name.
  const std::size_t before = engine.Log().TotalWritten();
  ads.PlayPlaqueAdvertising("inter_money");
  EXPECT_EQ(engine.Log().TotalWritten(), before + 1);
  EXPECT_EQ(engine.Log().Lines().back(), kCannotPlay);
  EXPECT_FALSE(network->Card().open);

  ads.PlayIncentiveAdvertising("witchhat_prop", Recorder());  // still shown
  EXPECT_TRUE(engine.Log().Contains("播放激励成功：witchhat_prop"));
  EXPECT_TRUE(network->Card().open);
  ASSERT_TRUE(RunUntilLogged("奖励视频广告关闭事件: RewardedAds"));
  // The cooldown runs from the moment of showing, so 5.5 s cover the 2 s video, its answer half a
  // second later and the whole 5 s countdown.
  RunFor(5.5f);  // the cooldown the second video started is over
  EXPECT_TRUE(ads.isPlay);
  ads.PlayPlaqueAdvertising("inter_money");
  EXPECT_EQ(network->Card().placement, "InterstitialAds");
  EXPECT_EQ(ads.countdown, 5.0f);
  // One event for two interstitial requests: the refused one sent nothing, and neither did the two
  // rewarded videos.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"ad_interstitial"}));
  ASSERT_TRUE(RunUntilLogged("插屏广告关闭事件: InterstitialAds"));
  EXPECT_TRUE(engine.Log().Contains("插屏广告显示事件: InterstitialAds"));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// Every video answers the request that showed it, once, and nothing else: a video closed
// early says no to its own request, and the next request gets the next video's answer.
TEST_F(Ads, EachVideoAnswersOnlyTheRequestThatShowedIt) {
  struct Case {
    const char* first;
    AdFill fill;
    std::optional<sdk::AdAnswer> answer;  // none: the network ends the video itself
    bool watched;
  };
  const Case cases[] = {
      {"rewarded", AdFill::Fill, sdk::AdAnswer::Reward, true},
      {"closed by the player", AdFill::Fill, sdk::AdAnswer::Close, false},
      {"failed", AdFill::Fill, sdk::AdAnswer::Fail, false},
      {"closed early by the network", AdFill::CloseEarly, std::nullopt, false},
  };
  // Every pass builds its own network and manager. The second request is the real probe: a late or
  // repeated answer from the first video would reach it and show up as an extra entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    UseDevice(c.fill);
    AdvertisingManager& ads = StartManager();
    answers.clear();
    ads.PlayIncentiveAdvertising("ad_porter", Recorder());
    ASSERT_TRUE(network->Card().open);
    if (c.answer) network->Answer(*c.answer);
    // A video answered by hand needs only the half-second delay, with two frames to spare. One
    // that the network ends gets 3 s, which outlasts a full 2 s video plus the delay.
    RunFor(c.answer ? 0.5f + 2 * kFrame : 3.0f);
    EXPECT_EQ(answers, (std::vector<bool>{c.watched}));
    EXPECT_EQ(ads.PendingAnswers(), 0u);

    // The next request waits for its own video's answer, whatever the first one said.
    RunFor(1.0f);  // the next video loads
    ads.PlayIncentiveAdvertising("player__speed", Recorder());
    ASSERT_TRUE(network->Card().open);
    // Shorter than both the answer delay and the video, so the count must still be 1 here; a
    // second entry would be an answer left over from the first video.
    RunFor(0.3f);
    EXPECT_EQ(answers.size(), 1u);
    network->Answer(sdk::AdAnswer::Reward);
    RunFor(0.5f + 2 * kFrame);
    EXPECT_EQ(answers, (std::vector<bool>{c.watched, true}));
    EXPECT_EQ(ads.PendingAnswers(), 0u);
    // The manager holds pointers to this pass's SDKs, and the next UseDevice replaces them.
    // Destruction takes effect with a frame, so one is run before the loop goes round.
    engine::GameObject::Destroy(ads.gameObject());
    engine.RunFrame(kFrame);
  }
}

// While a video is on screen another request cannot be shown: it is told no at once, and the
// video's answer still goes to the request that showed it alone.
TEST_F(Ads, ARequestWhileAVideoIsOnScreenIsRefusedAndTakesNoOtherAnswer) {
  UseDevice(AdFill::Fill);
  AdvertisingManager& ads = StartManager();
  // Kept apart from answers so that a reply given to the wrong request shows up. The callback
  // holds it by reference, so it must outlive the frames run below.
  std::vector<bool> second;
  ads.PlayIncentiveAdvertising("pit_unlock", Recorder());
  ads.PlayIncentiveAdvertising("staff__num", [&](bool watched) { second.push_back(watched); });
  EXPECT_EQ(second, (std::vector<bool>{false}));
  EXPECT_TRUE(engine.Log().Contains(std::string("staff__num") + kCannotPlay));
  network->Answer(sdk::AdAnswer::Reward);
  RunFor(0.5f + 2 * kFrame);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(second, (std::vector<bool>{false}));
}

// An answer owed to a requester that has gone (a pad back in the pool), or to the scene that
// was left, is never given.
TEST_F(Ads, AnswersWhoseRequesterOrSceneIsGoneAreDropped) {
  UseDevice(AdFill::Fill);
  AdvertisingManager& ads = StartManager();
  // The third argument ties an answer to its requester's lifetime. Resetting this pointer is
  // enough to cancel the answer, so the manager must hold it weakly; a shared copy would keep the
  // requester alive and let the callback run.
  auto requester = std::make_shared<int>(0);
  ads.PlayIncentiveAdvertising("pit_unlock", Recorder(), requester);
  requester.reset();
  network->Answer(sdk::AdAnswer::Reward);
  RunFor(0.5f + 2 * kFrame);
  EXPECT_TRUE(answers.empty());

  RunFor(1.0f);
  ads.PlayIncentiveAdvertising("conveyorbelt__unlock", Recorder());
  ASSERT_EQ(ads.PendingAnswers(), 1u);
  // Called while the video is still open: the video goes on and is rewarded, but the request it
  // belonged to is no longer on record. The wait that follows is longer than the delay, so an
  // answer kept by mistake would have arrived.
  ads.ForgetPendingAnswers();  // the scene goes
  network->Answer(sdk::AdAnswer::Reward);
  RunFor(0.5f + 2 * kFrame);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(engine.Log().Contains("激励广告播放成功：RewardedAds"));
}

// Here the ad loads and only the showing fails, so the request is accepted first and refused later
// through the same half-second delay, unlike a missing ad, which is refused within the call.
TEST_F(Ads, AFailedShowIsAnsweredFalseHalfASecondLater) {
  UseDevice(AdFill::FailToShow);
  AdvertisingManager& ads = StartManager();
  ads.PlayIncentiveAdvertising("staff__speed", Recorder());
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(
      RunUntilLogged("奖励视频广告展示失败事件, error: the stand-in ad network was told to fail"));
  EXPECT_TRUE(answers.empty());
  RunFor(0.5f + kFrame);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(Ads, TheTrackerLogsItsResponsesAndTheConversionData) {
  UseDevice(AdFill::Fill);
  AdvertisingManager& ads = StartManager();
  EXPECT_TRUE(tracker->Started());
  EXPECT_FALSE(tracker->DebugLog());
  EXPECT_TRUE(engine.Log().Contains(
      R"(didReceiveConversionData {"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})"));
  ads.LogReporting(AnalyticsEvents::kStartTutorial, AnalyticsEvents::Empty());
  EXPECT_EQ(engine.Log().Lines().back(), "请求响应 状态码200");
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"start_tutorial"}));
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_FALSE(network->DebugMode());
}

// A second manager does not take over Instance, and a frame later the lookup by name, shared by
// both objects, finds the first. Instance must also survive a scene load, after which the first
// manager still answers.
TEST_F(Ads, OneManagerServesTheWholeProcess) {
  AdvertisingManager& first = StartManager();
  auto& second =
      engine::GameObject::Create("AdvertisingManager").AddComponent<AdvertisingManager>();
  EXPECT_EQ(AdvertisingManager::Instance(), &first);
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.GetWorld().Find("AdvertisingManager"), &first.gameObject());
  (void)second;
  engine.LoadSceneNow("NewGameScene");
  EXPECT_EQ(AdvertisingManager::Instance(), &first);
  first.PlayIncentiveAdvertising("", Recorder());
  EXPECT_EQ(answers, (std::vector<bool>{true}));
}

// Writes down, in one list, what the manager asks of the three SDKs.
struct Calls {
  std::vector<std::string> list;
};

// Notes a null listener separately so that the release at shutdown can be told from the set-up.
// Reporting no ad as ready keeps the show calls out of play, and Poll is left unrecorded because
// the list is compared whole.
class RecordingAds final : public engine::AdNetwork {
 public:
  explicit RecordingAds(Calls& c) : c_(&c) {}
  void SetListener(engine::AdNetworkListener* l) override {
    c_->list.push_back(l ? "ads.SetListener" : "ads.SetListener(none)");
  }
  void SetDebugMode(bool on) override {
    c_->list.push_back(on ? "ads.Debug(on)" : "ads.Debug(off)");
  }
  bool IsRewardedVideoReady() const override { return false; }
  void ShowRewardedVideo(std::string_view) override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(std::string_view) override {}
  void Poll(float) override {}

 private:
  Calls* c_;
};

// Init writes its two arguments into the list, which proves that the credentials set on the
// manager reach the tracker while the log check shows that they go no further.
class RecordingTracker final : public engine::EventTracker {
 public:
  explicit RecordingTracker(Calls& c) : c_(&c) {}
  void SetDebugLog(bool on) override {
    c_->list.push_back(on ? "tracker.Debug(on)" : "tracker.Debug(off)");
  }
  void SetResponseHandler(std::function<void(const engine::EventResponse&)>) override {
    c_->list.push_back("tracker.SetResponseHandler");
  }
  void Init(std::string_view devKey, std::string_view appId, engine::ConversionListener*) override {
    c_->list.push_back("tracker.Init(" + std::string(devKey) + ", " + std::string(appId) + ")");
  }
  void Start() override { c_->list.push_back("tracker.Start"); }
  void SendEvent(std::string_view, const engine::EventValues&) override {}
  void Log(std::string_view, std::string_view) override {}

 private:
  Calls* c_;
};

class RecordingSocial final : public engine::SocialSdk {
 public:
  explicit RecordingSocial(Calls& c) : c_(&c) {}
  void Init() override { c_->list.push_back("social.Init"); }
  bool IsInitialized() const override { return true; }

 private:
  Calls* c_;
};

TEST(AdSdkSetUp, OnTheDeviceTheSdksAreSetUpOnceInOrderAndTheCredentialsAreNeverLogged) {
  backend::InstallJsonCodec();
  Calls calls;
  RecordingAds ads(calls);
  RecordingTracker tracker(calls);
  RecordingSocial social(calls);
  {
    engine::Engine engine({});
    GameManager::Launch.systemType = SystemType::ANDROID;
    AdvertisingManager::UseSdks({&ads, &tracker, &social});
    auto& manager = engine::GameObject::Create("Ads").AddComponent<AdvertisingManager>();
    // Set after the component is added but before the first frame: the tracker is initialised
    // during the frames, so it receives these values.
    manager.devKey = "dev-key-123";
    manager.appID = "app-id-456";
    // More than one frame, so that a set-up repeated per frame would lengthen the list and fail
    // the exact comparison.
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
    EXPECT_EQ(calls.list, (std::vector<std::string>{
                              "ads.SetListener", "tracker.Debug(off)", "tracker.SetResponseHandler",
                              "tracker.Init(dev-key-123, app-id-456)", "tracker.Start",
                              "social.Init", "ads.Debug(off)"}));
    for (const std::string& line : engine.Log().Lines()) {
      EXPECT_EQ(line.find("dev-key-123"), std::string::npos) << line;
      EXPECT_EQ(line.find("app-id-456"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(calls.list.back(), "ads.SetListener(none)");
  // There is no fixture here to put the static state back, and the SDK pointers would otherwise
  // lead to locals that are about to go.
  GameManager::Launch = {};
  AdvertisingManager::UseSdks({});
}

}  // namespace
