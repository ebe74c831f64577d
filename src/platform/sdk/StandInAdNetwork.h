#pragma once
// A stand-in for the ad-mediation SDK, for the device code path on the desktop and for tests.
//
// It behaves like a mediation SDK seen from the game: it reports its initialisation, loads a
// rewarded video and an interstitial (availability events), and shows one at a time as a
// full-screen "card" (shown/started ... ended/rewarded/closed events). Every event is queued
// and delivered from Poll, never inside a call. A shown ad uses up its load; the next one
// starts loading when the card has gone and is ready loadSeconds later.
//
// How it fills is configurable: always fill; no fill (nothing ever loads); fail to show (an ad
// loads but every show fails); close early (a rewarded video closes half-way, before its
// reward). A card runs for its length of game time and then completes as the fill says,
// unless it is answered first (Answer: a scenario step, or the player on the window's card):
// reward, close (no reward) or fail. The window's renderer draws the card from Card().
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AdNetwork.h"

namespace sdk {

enum class AdFill { Fill, NoFill, FailToShow, CloseEarly };
// "fill", "nofill", "fail", "close-early".
std::optional<AdFill> ParseAdFill(std::string_view text);
std::string_view AdFillName(AdFill fill);

enum class AdAnswer { Reward, Close, Fail };
// "reward", "close", "fail".
std::optional<AdAnswer> ParseAdAnswer(std::string_view text);

enum class AdFormat { Rewarded, Interstitial };

struct StandInAdConfig {
  AdFill fill = AdFill::Fill;
  float initSeconds = 0.5f;          // until the SDK says it is initialised
  float loadSeconds = 1.0f;          // to load one ad (and between attempts with no fill)
  float rewardedSeconds = 5.0f;      // length of a rewarded video
  float interstitialSeconds = 3.0f;  // length of an interstitial
};

// The ad on screen, for the window's renderer.
struct AdCard {
  bool open = false;
  AdFormat format = AdFormat::Rewarded;
  std::string placement;
  float elapsed = 0.0f;  // seconds shown so far
  float length = 0.0f;   // seconds it runs
};

class StandInAdNetwork final : public engine::AdNetwork {
 public:
  explicit StandInAdNetwork(StandInAdConfig config = {});

  void SetListener(engine::AdNetworkListener* listener) override { listener_ = listener; }
  void SetDebugMode(bool on) override { debugMode_ = on; }
  bool IsRewardedVideoReady() const override { return rewarded_.ready; }
  void ShowRewardedVideo(std::string_view placement) override;
  bool IsInterstitialReady() const override { return interstitial_.ready; }
  void ShowInterstitial(std::string_view placement) override;
  void Poll(float seconds) override;

  // Answers the open card; false when none is open.
  bool Answer(AdAnswer answer);
  // The player clicks the open card (a clicked event); false when none is open.
  bool Click();

  const AdCard& Card() const { return card_; }
  const StandInAdConfig& Config() const { return config_; }
  void SetFill(AdFill fill) { config_.fill = fill; }
  bool Initialized() const { return initialized_; }
  bool DebugMode() const { return debugMode_; }

 private:
  struct Slot {
    AdFormat format;
    bool ready = false;
    bool loading = false;
    float loadLeft = 0.0f;
    std::optional<bool> reported;  // the availability the listener last heard
  };
  using Event = std::function<void(engine::AdNetworkListener&)>;

  void Queue(Event event) { queue_.push_back(std::move(event)); }
  void StartLoading(Slot& slot);
  void AdvanceLoad(Slot& slot, float seconds);
  void ReportAvailability(Slot& slot);
  void Show(Slot& slot, std::string_view placement, float length);
  void AdvanceCard(float seconds);
  void Finish(AdAnswer answer);
  void Deliver();

  StandInAdConfig config_;
  engine::AdNetworkListener* listener_ = nullptr;
  bool debugMode_ = true;
  bool initialized_ = false;
  float initLeft_;
  Slot rewarded_{AdFormat::Rewarded};
  Slot interstitial_{AdFormat::Interstitial};
  AdCard card_;
  std::vector<Event> queue_;
  std::vector<Event> delivering_;
};

}  // namespace sdk
