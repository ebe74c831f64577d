/*
 * Simulates ad loading and showing with countdowns that Poll advances by the seconds it is given.
 * Each format has a slot that goes from loading to ready, and a show spends the ready slot to open
 * the single shared card. The card ends by running out its length or by Answer; both go through
 * Finish, which starts that slot's next load. Listener calls are queued as closures along the way
 * and run at the end of a Poll.
 */
#include "platform/sdk/StandInAdNetwork.h"

#include <utility>

namespace sdk {

namespace {
constexpr const char* kNothingLoaded = "no ad is loaded";
constexpr const char* kBusy = "another ad is showing";
constexpr const char* kToldToFail = "the stand-in ad network was told to fail";
}  // namespace

std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "nofill") return AdFill::NoFill;
  if (text == "fail") return AdFill::FailToShow;
  if (text == "close-early") return AdFill::CloseEarly;
  return std::nullopt;
}

std::string_view AdFillName(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::FailToShow: return "fail";
    case AdFill::CloseEarly: return "close-early";
  }
  return "fill";
}

std::optional<AdAnswer> ParseAdAnswer(std::string_view text) {
  if (text == "reward") return AdAnswer::Reward;
  if (text == "close") return AdAnswer::Close;
  if (text == "fail") return AdAnswer::Fail;
  return std::nullopt;
}

StandInAdNetwork::StandInAdNetwork(StandInAdConfig config)
    : config_(config), initLeft_(config.initSeconds) {}

// --- time ------------------------------------------------------------------------------------

void StandInAdNetwork::Poll(float seconds) {
  // The poll that completes initialisation starts the loads but does not advance them. With the
  // default times and polls of 0.5 s, the first poll initialises, the second leaves 0.5 s of
  // loading and the third makes both ads ready.
  if (!initialized_) {
    initLeft_ -= seconds;
    if (initLeft_ <= 0.0f) {
      initialized_ = true;
      Queue([](engine::AdNetworkListener& l) { l.OnSdkInitialized(); });
      StartLoading(rewarded_);
      StartLoading(interstitial_);
    }
  } else {
    // Loads advance before the card, so a load started by a card ending in this poll keeps its
    // full time until the next one.
    AdvanceLoad(rewarded_, seconds);
    AdvanceLoad(interstitial_, seconds);
    AdvanceCard(seconds);
  }
  Deliver();
}

void StandInAdNetwork::Deliver() {
  // Listeners may show or answer ads while they are told: their events wait for the next poll.
  delivering_.swap(queue_);
  // Without a listener the events are dropped, not saved for one set later.
  for (Event& event : delivering_)
    if (listener_) event(*listener_);
  delivering_.clear();
}

// --- loading ---------------------------------------------------------------------------------

void StandInAdNetwork::StartLoading(Slot& slot) {
  slot.loading = true;
  slot.loadLeft = config_.loadSeconds;
}

void StandInAdNetwork::AdvanceLoad(Slot& slot, float seconds) {
  if (!slot.loading) return;
  slot.loadLeft -= seconds;
  if (slot.loadLeft > 0.0f) return;
  if (config_.fill == AdFill::NoFill) {
    StartLoading(slot);  // try again later
  } else {
    slot.loading = false;
    slot.ready = true;
  }
  ReportAvailability(slot);
}

void StandInAdNetwork::ReportAvailability(Slot& slot) {
  // An empty reported differs from both true and false, so the first result is announced even when
  // it is false. With no fill, that gives one "unavailable" event and then silence through the
  // retries.
  if (slot.reported == slot.ready) return;
  slot.reported = slot.ready;
  const bool available = slot.ready;
  if (slot.format == AdFormat::Rewarded)
    Queue([available](engine::AdNetworkListener& l) {
      l.OnRewardedVideoAvailabilityChanged(available);
    });
  else
    Queue([available](engine::AdNetworkListener& l) {
      l.OnInterstitialAvailabilityChanged(available);
    });
}

// --- showing ---------------------------------------------------------------------------------

void StandInAdNetwork::ShowRewardedVideo(std::string_view placement) {
  Show(rewarded_, placement, config_.rewardedSeconds);
}

void StandInAdNetwork::ShowInterstitial(std::string_view placement) {
  Show(interstitial_, placement, config_.interstitialSeconds);
}

void StandInAdNetwork::Show(Slot& slot, std::string_view placement, float length) {
  const bool rewarded = slot.format == AdFormat::Rewarded;
  auto fail = [&](const char* error) {
    // The closures run after this call has returned, so they capture their own copy of the text.
    std::string e = error;
    if (rewarded)
      Queue([e](engine::AdNetworkListener& l) { l.OnRewardedVideoShowFailed(e); });
    else
      Queue([e](engine::AdNetworkListener& l) { l.OnInterstitialShowFailed(e); });
  };
  // A show refused here or by the ready check below leaves the slot's load as it was.
  if (card_.open) {
    fail(kBusy);
    return;
  }
  if (!slot.ready) {
    fail(kNothingLoaded);
    return;
  }
  // The load is spent before the fill is looked at, so a show that is told to fail uses it up too
  // and must load again.
  slot.ready = false;
  ReportAvailability(slot);
  if (config_.fill == AdFill::FailToShow) {
    fail(kToldToFail);
    StartLoading(slot);
    return;
  }
  card_ = {true, slot.format, std::string(placement), 0.0f, length};
  std::string p = card_.placement;
  if (rewarded) {
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoShown(p); });
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoStarted(p); });
  } else {
    Queue([p](engine::AdNetworkListener& l) { l.OnInterstitialShown(p); });
  }
}

void StandInAdNetwork::AdvanceCard(float seconds) {
  if (!card_.open) return;
  card_.elapsed += seconds;
  const bool rewarded = card_.format == AdFormat::Rewarded;
  // A 5 s rewarded video closes once 2.5 s have passed. Interstitials skip this branch and run
  // their full length.
  if (rewarded && config_.fill == AdFill::CloseEarly && card_.elapsed >= card_.length / 2) {
    Finish(AdAnswer::Close);
  } else if (card_.elapsed >= card_.length) {
    Finish(rewarded ? AdAnswer::Reward : AdAnswer::Close);
  }
}

bool StandInAdNetwork::Answer(AdAnswer answer) {
  if (!card_.open) return false;
  Finish(answer);
  return true;
}

bool StandInAdNetwork::Click() {
  if (!card_.open) return false;
  std::string p = card_.placement;
  if (card_.format == AdFormat::Rewarded)
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoClicked(p); });
  else
    Queue([p](engine::AdNetworkListener& l) { l.OnInterstitialClicked(p); });
  return true;
}

void StandInAdNetwork::Finish(AdAnswer answer) {
  // Placement and format are copied out first because the reset below wipes them.
  const std::string p = card_.placement;
  const bool rewarded = card_.format == AdFormat::Rewarded;
  card_ = {};
  StartLoading(rewarded ? rewarded_ : interstitial_);  // the next one loads once this is gone
  // A failed card reports the failure alone, with no closed event after it, even though its shown
  // event was already queued.
  if (answer == AdAnswer::Fail) {
    if (rewarded)
      Queue([](engine::AdNetworkListener& l) { l.OnRewardedVideoShowFailed(kToldToFail); });
    else
      Queue([](engine::AdNetworkListener& l) { l.OnInterstitialShowFailed(kToldToFail); });
    return;
  }
  // A reward is announced between ended and closed. An interstitial answered with Reward skips
  // this and simply closes.
  if (rewarded && answer == AdAnswer::Reward) {
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoEnded(p); });
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoRewarded(p); });
  }
  if (rewarded)
    Queue([p](engine::AdNetworkListener& l) { l.OnRewardedVideoClosed(p); });
  else
    Queue([p](engine::AdNetworkListener& l) { l.OnInterstitialClosed(p); });
}

}  // namespace sdk
