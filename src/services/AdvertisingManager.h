#pragma once
// The game's one gateway to the three outside SDKs: the ad-mediation SDK (rewarded videos and
// interstitials), the event-tracking SDK (analytics) and the social SDK (only initialised).
// One instance for the whole process (Sgl), surviving scene switches.
//
// On the desktop test system (SystemType WINDOWS) no SDK is touched: a rewarded video counts
// as watched at once and no event is sent. On the device path (ANDROID) one rewarded video is
// on screen at a time, and its request is answered through its own callback half a second
// after the SDK's result for that video: rewarded yes, failed no, closed without the reward
// no. A request made while a video is on screen cannot be shown and is answered no at once.
// An answer is dropped when its requester has gone by then, and a scene switch drops every
// answer still owed (the old scene's requesters went with it). After any ad, interstitials
// wait `timing` seconds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "core/Sgl.h"
#include "platform/engine/AdNetwork.h"
#include "platform/engine/EventTracker.h"
#include "platform/engine/SocialSdk.h"

class AdvertisingManager : public Sgl<AdvertisingManager>,
                           public engine::AdNetworkListener,
                           public engine::ConversionListener {
 public:
  // The SDKs of the device path. The app owns them and hands them over before the manager
  // starts; any of them may be missing (no ad is then ever ready, nothing is sent).
  struct SdkSet {
    engine::AdNetwork* ads = nullptr;
    engine::EventTracker* tracker = nullptr;
    engine::SocialSdk* social = nullptr;
  };
  static void UseSdks(SdkSet sdks) { sdks_ = sdks; }
  static const SdkSet& Sdks() { return sdks_; }
  // The scene's GameManager's system; without one, what the command line asked; else WINDOWS.
  static SystemType CurrentSystemType();

  // Placements the SDK itself is always given.
  static constexpr std::string_view kRewardedPlacement = "RewardedAds";
  static constexpr std::string_view kInterstitialPlacement = "InterstitialAds";
  static constexpr float kAnswerDelay = 0.5f;  // seconds from the SDK's result to the answer
  // Settings-store keys that supply devKey and appID when the scene leaves them empty.
  static constexpr std::string_view kDevKeySetting = "sdk.devKey";
  static constexpr std::string_view kAppIdSetting = "sdk.appID";

  // Scene-set.
  float timing = 30.0f;  // seconds after any ad before an interstitial may be shown (>= 0)
  std::string devKey;    // the event-tracking SDK's developer key: a credential, never logged
  std::string appID;     // the event-tracking SDK's application id: never logged

  bool isPlay = true;      // interstitials allowed: no ad within the last `timing` seconds
  float countdown = 0.0f;  // seconds until interstitials are allowed again

  // Shows a rewarded video: action(true) when it was watched to the reward, action(false)
  // when it cannot be shown. pname names the offer in the log only.
  void PlayIncentiveAdvertising(std::string_view pname, std::function<void(bool)> action);
  // The same for a requester that may go before the answer comes (a pad back in the pool):
  // the answer is dropped once `requester` has expired.
  void PlayIncentiveAdvertising(std::string_view pname, std::function<void(bool)> action,
                                std::weak_ptr<const void> requester);
  // Shows an interstitial if one is allowed and ready; no answer.
  void PlayPlaqueAdvertising(std::string_view pname);
  // Sends one analytics event (see AnalyticsEvents for the catalogue).
  void LogReporting(std::string_view eventName, const engine::EventValues& data);
  void ShowTestSuite() {}
  void ShowInspector() {}

  // Answers owed: 1 while a rewarded video asked for by a caller is on screen, else 0.
  std::size_t PendingAnswers() const { return RewardCallback ? 1u : 0u; }
  // The scene goes: the answer owed to one of its objects is never given.
  void ForgetPendingAnswers();
  bool SdksSetUp() const { return sdksSetUp_; }

  // Ad-mediation SDK results.
  void OnSdkInitialized() override;
  void OnSdkInitializationFailed(const std::string& reason) override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoShown(const std::string& placement) override;
  void OnRewardedVideoShowFailed(const std::string& error) override;
  void OnRewardedVideoStarted(const std::string& placement) override;
  void OnRewardedVideoEnded(const std::string& placement) override;
  void OnRewardedVideoRewarded(const std::string& placement) override;
  void OnRewardedVideoClicked(const std::string& placement) override;
  void OnRewardedVideoClosed(const std::string& placement) override;
  void OnInterstitialAvailabilityChanged(bool available) override;
  void OnInterstitialShown(const std::string& placement) override;
  void OnInterstitialShowFailed(const std::string& error) override;
  void OnInterstitialClicked(const std::string& placement) override;
  void OnInterstitialClosed(const std::string& placement) override;

  // Event-tracking SDK conversion data.
  void OnConversionDataSuccess(const std::string& json) override;
  void OnConversionDataFail(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& json) override;
  void OnAppOpenAttributionFailure(const std::string& error) override;

  // Reads timing, devKey and appID; writes only timing (the credentials stay out of dumps).
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsCurrent() const { return Instance() == this; }
  static bool OnDevice() { return CurrentSystemType() == SystemType::ANDROID; }
  void SetUpSdks();
  std::string Credential(const std::string& sceneValue, std::string_view settingKey) const;
  void AnswerShownLater(bool watched);
  void AnswerClosedLater();
  void Answer(bool watched);

  // The request of the rewarded video on screen; its number tells a later answer for it
  // from one for a request made after it.
  struct Owed {
    int request = 0;
    std::function<void(bool)> action;
  };

  static SdkSet sdks_;
  std::optional<Owed> RewardCallback;  // the answer owed to the video on screen
  int lastRequest_ = 0;
  bool sdksSetUp_ = false;
};
