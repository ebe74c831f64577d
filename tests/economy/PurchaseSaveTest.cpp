// A purchase reaches the store whole or not at all: every flush while an office is bought is
// watched, and none may hold the office built with its pad still open (a kill right after it
// would sell the office again at the next start).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StoreAccess.h"
#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "core/SaveChecksum.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/SettingsStore.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::TempDir;

// The real store, keeping the record text of every flush that wrote.
class FlushWatch final : public engine::SettingsStore {
 public:
  FlushWatch(std::unique_ptr<engine::SettingsStore> real, std::vector<std::string>& flushed)
      : real_(std::move(real)), flushed_(flushed) {}
  bool HasKey(std::string_view key) const override { return real_->HasKey(key); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return real_->GetString(key, fallback);
  }
  float GetFloat(std::string_view key, float fallback) const override {
    return real_->GetFloat(key, fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    real_->SetString(key, value);
  }
  void SetFloat(std::string_view key, float value) override { real_->SetFloat(key, value); }
  bool Flush() override {
    flushed_.push_back(real_->GetString("data", ""));
    return real_->Flush();
  }
  std::vector<std::pair<std::string, Value>> All() const override { return real_->All(); }

 private:
  std::unique_ptr<engine::SettingsStore> real_;
  std::vector<std::string>& flushed_;
};

TEST(PurchaseSave, NoFlushHoldsAnOfficeBuiltWithItsPad) {
  backend::InstallJsonCodec();
  for (const bool staff : {true, false}) {
    SCOPED_TRACE(staff ? "staff office" : "boss office");
    TempDir dir;
    {
      // A stored game whose office pad is paid in full: it completes as the world is built.
      GameData record;
      record.OneGameInit();
      record.ConveyorBeltList[0] = true;
      (staff ? record.staffOfficePrice : record.bossOfficePrice) = GameData::UnlockData{350.0f};
      auto store = app::OpenSettingsStore(dir.Str()).store;
      const std::string text = JSONTool::ToText(record);
      store->SetString("data", text);
      store->SetString("data.check", SaveChecksum::Of(text));
      store->Flush();
    }
    std::vector<std::string> flushed;
    GameOptions options;
    options.dataDir = dir.Str();
    options.newGame = false;
    options.wrapStore = [&flushed](std::unique_ptr<engine::SettingsStore> real) {
      return std::make_unique<FlushWatch>(std::move(real), flushed);
    };
    HeadlessGame game(options);
    game.Frames(3);
    const GameData& live = game.Manager().Record();
    ASSERT_TRUE(staff ? live.staffOffice.isStaffOffice : live.bossOffice.isBossOffice);
    for (const std::string& text : flushed) {
      std::string error;
      const std::optional<GameData> stored = JSONTool::FromText(text, error);
      if (!stored) continue;  // the first flushes come before anything is saved
      if (staff)
        EXPECT_FALSE(stored->staffOffice.isStaffOffice && stored->staffOfficePrice) << text;
      else
        EXPECT_FALSE(stored->bossOffice.isBossOffice && stored->bossOfficePrice) << text;
    }
  }
}

}  // namespace
