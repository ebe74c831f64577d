#include "services/AdvertisingManager.h"

#include <map>
#include <optional>
#include <utility>

#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "services/AnalyticsEvents.h"

namespace {

const char* const kCannotPlay = "正在CD或者不能播放.";

std::string TrueFalse(bool b) { return b ? "True" : "False"; }

// Conversion data as a flat map of text (kept for nothing further, as the SDK hands it over).
std::map<std::string, std::string> ParseConversionData(const std::string& json) {
  std::map<std::string, std::string> data;
  std::string error;
  if (!engine::Json::HasCodec()) return data;
  std::optional<engine::JsonValue> value = engine::Json::Parse(json, error);
  if (!value || !value->IsObject()) return data;
  for (const auto& [key, member] : value->AsObject())
    data[key] = member.IsString() ? member.AsString() : engine::Json::Print(member);
  return data;
}

}  // namespace

AdvertisingManager::SdkSet AdvertisingManager::sdks_;

SystemType AdvertisingManager::CurrentSystemType() {
  if (GameManager::Instance) return GameManager::Instance->systemType;
  return GameManager::Launch.systemType.value_or(SystemType::WINDOWS);
}

// --- lifecycle -----------------------------------------------------------------------------

void AdvertisingManager::Start() {
  if (!IsCurrent() || !OnDevice()) return;
  SetUpSdks();
}

// The device path's SDKs, once, in this order: the ad SDK's handlers; the event tracker (debug
// output off, response handler, credentials, start); the social SDK; the ad SDK's debug mode
// off.
void AdvertisingManager::SetUpSdks() {
  if (engine::AdNetwork* ads = sdks_.ads) ads->SetListener(this);
  if (engine::EventTracker* tracker = sdks_.tracker) {
    tracker->SetDebugLog(false);
    tracker->SetResponseHandler([tracker](const engine::EventResponse& response) {
      tracker->Log("请求响应", "状态码" + std::to_string(response.statusCode));
    });
    tracker->Init(Credential(devKey, kDevKeySetting), Credential(appID, kAppIdSetting), this);
    tracker->Start();
  }
  if (engine::SocialSdk* social = sdks_.social) social->Init();
  if (engine::AdNetwork* ads = sdks_.ads) ads->SetDebugMode(false);
  sdksSetUp_ = true;
}

std::string AdvertisingManager::Credential(const std::string& sceneValue,
                                           std::string_view settingKey) const {
  if (!sceneValue.empty()) return sceneValue;
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.HasSettings()) return {};
  return engine.Settings().GetString(settingKey);
}

// The manager outlives scenes and also serves where no game runs; a game ticks it itself.
void AdvertisingManager::Update() {
  if (!GameManager::Instance) TickCooldown();
}

void AdvertisingManager::TickCooldown() {
  if (!IsCurrent() || !Started() || !IsActiveAndEnabled()) return;
  if (countdown > 0.0f) {
    countdown -= engine::Time::DeltaTime();
    isPlay = false;
  } else {
    isPlay = true;
  }
  // The ad SDK hands its results over here, on the main thread.
  if (sdksSetUp_ && sdks_.ads) sdks_.ads->Poll(engine::Time::DeltaTime());
}

void AdvertisingManager::OnDestroy() {
  if (IsCurrent() && sdksSetUp_ && sdks_.ads) sdks_.ads->SetListener(nullptr);
  Sgl<AdvertisingManager>::OnDestroy();
}

// --- requests --------------------------------------------------------------------------------

void AdvertisingManager::PlayIncentiveAdvertising(std::string_view pname,
                                                  std::function<void(bool)> action) {
  const std::string name(pname);
  if (!OnDevice()) {
    MyDebug::Log(kCannotPlay);
    if (action) action(true);
    return;
  }
  MyDebug::Log("播放激励广告：" + name);
  // One video at a time: while one is on screen the SDK could not show another, and its
  // result must answer only the request that showed it.
  if (!RewardCallback && sdks_.ads && sdks_.ads->IsRewardedVideoReady()) {
    MyDebug::Log("播放激励成功：" + name);
    countdown = timing;
    RewardCallback = Owed{++lastRequest_, std::move(action)};
    sdks_.ads->ShowRewardedVideo(kRewardedPlacement);
    return;
  }
  MyDebug::Log(name + kCannotPlay);
  if (action) action(false);
}

void AdvertisingManager::PlayIncentiveAdvertising(std::string_view pname,
                                                  std::function<void(bool)> action,
                                                  std::weak_ptr<const void> requester) {
  PlayIncentiveAdvertising(
      pname, [action = std::move(action), requester = std::move(requester)](bool watched) {
        if (!requester.expired() && action) action(watched);
      });
}

void AdvertisingManager::PlayPlaqueAdvertising(std::string_view /*pname*/) {
  if (OnDevice() && isPlay && sdks_.ads && sdks_.ads->IsInterstitialReady()) {
    countdown = timing;
    sdks_.ads->ShowInterstitial(kInterstitialPlacement);
    LogReporting(AnalyticsEvents::kAdInterstitial, AnalyticsEvents::Empty());
    return;
  }
  MyDebug::Log(kCannotPlay);
}

void AdvertisingManager::LogReporting(std::string_view eventName, const engine::EventValues& data) {
  if (!OnDevice() || !sdks_.tracker) return;
  sdks_.tracker->SendEvent(eventName, data);
}

// --- answers to rewarded requests ------------------------------------------------------------

// The answer goes out half a second after the result, from the frame loop; a scene switch
// in between kills the delay with every other tween, and the answer with it.
void AdvertisingManager::AnswerShownLater(bool watched) {
  if (!RewardCallback) return;  // asked for by nobody, or already answered
  std::function<void(bool)> action = std::move(RewardCallback->action);
  RewardCallback.reset();
  Tools::SetTiming(kAnswerDelay, [action = std::move(action), watched] {
    if (action) action(watched);
  });
}

// A video closed without its reward answers its own request "no". Some networks report the
// reward just after the close, so the close waits out the same half second: a reward for this
// video in between answers it "yes" instead.
void AdvertisingManager::AnswerClosedLater() {
  if (!RewardCallback) return;
  const int request = RewardCallback->request;
  Tools::SetTiming(kAnswerDelay, [this, request] {
    if (RewardCallback && RewardCallback->request == request) Answer(false);
  });
}

void AdvertisingManager::Answer(bool watched) {
  // Taken out first: an answer may ask for the next video, which must wait for its own result.
  std::function<void(bool)> action = std::move(RewardCallback->action);
  RewardCallback.reset();
  if (action) action(watched);
}

void AdvertisingManager::ForgetPendingAnswers() { RewardCallback.reset(); }

// --- ad SDK results --------------------------------------------------------------------------

void AdvertisingManager::OnRewardedVideoRewarded(const std::string& placement) {
  MyDebug::Log("激励广告播放成功：" + placement);
  AnswerShownLater(true);
}

void AdvertisingManager::OnRewardedVideoShowFailed(const std::string& error) {
  MyDebug::Log("奖励视频广告展示失败事件, error: " + error);
  AnswerShownLater(false);
}

void AdvertisingManager::OnSdkInitialized() { MyDebug::Log("SDK初始化成功"); }

void AdvertisingManager::OnSdkInitializationFailed(const std::string& reason) {
  MyDebug::Log("SDK初始化失败" + reason);
}

void AdvertisingManager::OnRewardedVideoAvailabilityChanged(bool available) {
  MyDebug::Log("奖励广告预加载回调：" + TrueFalse(available));
}

void AdvertisingManager::OnRewardedVideoShown(const std::string& placement) {
  MyDebug::Log("奖励视频广告显示事件: " + placement);
}

void AdvertisingManager::OnRewardedVideoClosed(const std::string& placement) {
  MyDebug::Log("奖励视频广告关闭事件: " + placement);
  AnswerClosedLater();
}

void AdvertisingManager::OnRewardedVideoStarted(const std::string& placement) {
  MyDebug::Log("奖励视频广告启动事件: " + placement);
}

void AdvertisingManager::OnRewardedVideoEnded(const std::string& placement) {
  MyDebug::Log("奖励视频广告结束事件: " + placement);
}

void AdvertisingManager::OnRewardedVideoClicked(const std::string& placement) {
  MyDebug::Log("奖励视频广告点击事件, name = " + placement);
}

void AdvertisingManager::OnInterstitialAvailabilityChanged(bool available) {
  MyDebug::Log("插屏广告预加载回调：" + TrueFalse(available));
}

void AdvertisingManager::OnInterstitialShowFailed(const std::string& error) {
  MyDebug::Log("插屏广告展示失败事件, error: " + error);
}

void AdvertisingManager::OnInterstitialClicked(const std::string& placement) {
  MyDebug::Log("插屏广告点击事件, name = " + placement);
}

void AdvertisingManager::OnInterstitialShown(const std::string& placement) {
  MyDebug::Log("插屏广告显示事件: " + placement);
}

void AdvertisingManager::OnInterstitialClosed(const std::string& placement) {
  MyDebug::Log("插屏广告关闭事件: " + placement);
}

// --- event-tracking SDK conversion data --------------------------------------------------------

void AdvertisingManager::OnConversionDataSuccess(const std::string& json) {
  if (sdks_.tracker) sdks_.tracker->Log("didReceiveConversionData", json);
  ParseConversionData(json);
}

void AdvertisingManager::OnConversionDataFail(const std::string& error) {
  if (sdks_.tracker) sdks_.tracker->Log("didReceiveConversionDataWithError", error);
}

void AdvertisingManager::OnAppOpenAttribution(const std::string& json) {
  if (sdks_.tracker) sdks_.tracker->Log("onAppOpenAttribution", json);
  ParseConversionData(json);
}

void AdvertisingManager::OnAppOpenAttributionFailure(const std::string& error) {
  if (sdks_.tracker) sdks_.tracker->Log("onAppOpenAttributionFailure", error);
}

void AdvertisingManager::Reflect(engine::FieldVisitor& v) {
  v("timing", timing);
  if (!v.Reading()) return;
  v("devKey", devKey);
  v("appID", appID);
}
