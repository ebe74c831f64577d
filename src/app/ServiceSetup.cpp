#include "app/ServiceSetup.h"

#include "platform/backend/SdlMixerAudio.h"
#include "platform/backend/SqliteEventOutbox.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"
#include "services/AdvertisingManager.h"

namespace {

std::unique_ptr<backend::SqliteEventOutbox> OpenOutbox(const ServiceOptions& options,
                                                       std::string& error) {
  // Off the device path, or with no data directory, no database is opened and the tracker is built
  // with a null outbox.
  if (!options.device || options.dataDir.empty()) return nullptr;
  return backend::SqliteEventOutbox::Open(options.dataDir,
                                          backend::SqliteEventOutbox::Mode::ReadWrite, error);
}

}  // namespace

ServiceSetup::ServiceSetup(ServiceOptions options)
    : options_(std::move(options)),
      outbox_(OpenOutbox(options_, outboxError_)),
      tracker_(outbox_.get()) {}

ServiceSetup::~ServiceSetup() {
  tracker_.Flush();
  // The ad manager was given pointers to members of this object, so they are withdrawn before
  // those members are destroyed.
  AdvertisingManager::UseSdks({});
}

void ServiceSetup::Install(engine::Engine& engine) {
  if (options_.openAudio)
    backend::SdlMixerAudio::InstallOrStaySilent(engine.GetAudio(), engine.Log());
  if (!options_.device) return;
  if (!outboxError_.empty())
    engine.Log().Write("analytics outbox: " + outboxError_ + "; events are kept in memory only");
  SettleAdFill(engine);
  AdvertisingManager::UseSdks({&ads_, &tracker_, &social_});
}

void ServiceSetup::SettleAdFill(engine::Engine& engine) {
  // The command line wins over the setting. Text that does not parse leaves this empty, so the ads
  // fill.
  std::optional<sdk::AdFill> fill = options_.adFill;
  if (!fill && engine.HasSettings() && engine.Settings().HasKey(kAdFillSetting)) {
    const std::string text = engine.Settings().GetString(kAdFillSetting);
    fill = sdk::ParseAdFill(text);
    if (!fill)
      engine.Log().Write("settings " + std::string(kAdFillSetting) + ": \"" + text +
                         "\" is not fill, nofill, fail or close-early; every ad fills");
  }
  ads_.SetFill(fill.value_or(sdk::AdFill::Fill));
}

bool ServiceSetup::AnswerAd(std::string_view answer) {
  std::optional<sdk::AdAnswer> parsed = sdk::ParseAdAnswer(answer);
  // Text that does not parse stops here and never reaches the ad network.
  return parsed && ads_.Answer(*parsed);
}
