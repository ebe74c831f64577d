#pragma once
// The services of one run of the game: the stand-in SDKs of the device path, handed to the
// ad manager, and the audio device.
//
//   ServiceSetup services({.device = true, .adFill = sdk::AdFill::NoFill, .dataDir = dir});
//   engine::Engine engine(...);
//   services.Install(engine);   // before the first scene starts
//   ...                         // the engine goes first: keep services until it is gone
//
// The command line chooses the device path (--device, which also sets
// GameManager::Launch.systemType) and the stand-in ad network's fill (--ads
// fill|nofill|fail|close-early); without --ads the settings key "sdk.ads" may name one, else
// every ad fills. The outbox of sent events is the settings store's database in dataDir.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/NoOpSocialSdk.h"
#include "platform/sdk/OutboxEventTracker.h"
#include "platform/sdk/StandInAdNetwork.h"

namespace backend {
class SqliteEventOutbox;
}
namespace engine {
class Engine;
}

struct ServiceOptions {
  bool device = false;                // the device path: hand the stand-in SDKs over
  std::optional<sdk::AdFill> adFill;  // --ads; else the "sdk.ads" setting; else Fill
  std::string dataDir;                // holds settings.db (the outbox); empty = memory only
  bool openAudio = false;             // the windowed game: try the sound card
};

class ServiceSetup {
 public:
  static constexpr std::string_view kAdFillSetting = "sdk.ads";

  explicit ServiceSetup(ServiceOptions options);
  ServiceSetup(const ServiceSetup&) = delete;
  ServiceSetup& operator=(const ServiceSetup&) = delete;
  ~ServiceSetup();

  // Opens the audio device (or stays silent), settles the ad fill and hands the SDKs to the
  // ad manager on the device path. Problems are lines in the engine's debug log.
  void Install(engine::Engine& engine);

  // A scenario's "ad" step: answers the open stand-in ad ("reward", "close", "fail"); false
  // when the text is not an answer or no ad is open.
  bool AnswerAd(std::string_view answer);

  sdk::StandInAdNetwork& Ads() { return ads_; }
  sdk::OutboxEventTracker& Tracker() { return tracker_; }
  sdk::NoOpSocialSdk& Social() { return social_; }

 private:
  void SettleAdFill(engine::Engine& engine);

  ServiceOptions options_;
  std::unique_ptr<backend::SqliteEventOutbox> outbox_;
  std::string outboxError_;
  sdk::StandInAdNetwork ads_;
  sdk::OutboxEventTracker tracker_;
  sdk::NoOpSocialSdk social_;
};
