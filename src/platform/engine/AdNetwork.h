#pragma once
// The ad-mediation SDK as the game sees it: rewarded videos and interstitials, whether one is
// loaded, showing one, and the events that follow. A real SDK or the stand-in in
// platform/sdk implements it; the app owns the instance and hands it to the ad manager.
//
// Events never arrive inside a call: the SDK queues them and delivers them to its listener
// from Poll, which the ad manager calls once a frame on the main thread.
#include <string>
#include <string_view>

namespace engine {

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;

  virtual void OnSdkInitialized() {}
  virtual void OnSdkInitializationFailed(const std::string& /*reason*/) {}

  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedVideoShown(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoShowFailed(const std::string& /*error*/) {}
  virtual void OnRewardedVideoStarted(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoEnded(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoRewarded(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoClicked(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoClosed(const std::string& /*placement*/) {}

  virtual void OnInterstitialAvailabilityChanged(bool /*available*/) {}
  virtual void OnInterstitialShown(const std::string& /*placement*/) {}
  virtual void OnInterstitialShowFailed(const std::string& /*error*/) {}
  virtual void OnInterstitialClicked(const std::string& /*placement*/) {}
  virtual void OnInterstitialClosed(const std::string& /*placement*/) {}
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Registers the one listener of every event (nullptr: none; events are then dropped).
  virtual void SetListener(AdNetworkListener* listener) = 0;
  virtual void SetDebugMode(bool on) = 0;

  virtual bool IsRewardedVideoReady() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;

  // Lets seconds of game time pass and delivers the events due, in order.
  virtual void Poll(float seconds) = 0;
};

}  // namespace engine
