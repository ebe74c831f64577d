// What a player gets from a damaged store: a game saved by the real game (with its checksum
// and backups), damaged the ways a disk, a crash of another tool or an older version damage
// it, then started again on the headless engine. The answer is the restored backup and a
// notice on the main panel, never a silent new game; an older record without the newer
// members loads as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "app/StoreAccess.h"
#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "economy/Unlock.h"
#include "platform/backend/SqliteConnection.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/UIText.h"
#include "support/FileBytes.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/SaveNotice.h"
#include "ui/UIManager.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::TempDir;

constexpr float kStoredGold = 777.0f;

// A game with money, a belt and plot 3 built, saved and ended by the real game.
void SaveAStoredGame(const std::string& dataDir) {
  GameOptions options;
  options.dataDir = dataDir;
  HeadlessGame game(options);
  GameData& record = game.Manager().Record();
  record.ConveyorBeltList[0] = true;
  record.CemeteryList[3] = true;
  record.currencyData.gold = kStoredGold;
  game.Frames(2);
  game.Quit();
}

HeadlessGame StartAgain(const std::string& dataDir) {
  GameOptions options;
  options.dataDir = dataDir;
  options.newGame = false;
  return HeadlessGame(options);
}

// The notice on the main panel, or empty when it is hidden.
std::string ShownNotice() {
  Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (!panel || !panel->m_SaveNotice || !panel->m_SaveNotice->Shown()) return "";
  return panel->m_SaveNotice->m_Text->Text();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << text;
  text.replace(at, from.size(), to);
}

// SQL on the store file itself, for damage the store's own interface cannot do.
void Sql(const std::string& dataDir, const std::string& sql) {
  backend::SqliteConnection db(std::filesystem::path(dataDir) / "settings.db",
                               backend::SqliteConnection::Mode::ReadWrite);
  db.Execute(sql);
}

// A record as a faulty version wrote it: the text changed and its checksum written with it.
void StoreWithChecksum(engine::SettingsStore& store, const std::string& record) {
  store.SetString("data", record);
  store.SetString("data.check", SaveChecksum::Of(record));
}

enum class Outcome { Restored, LoadedAsStored, NewGameTold };

struct Damage {
  const char* what;
  std::function<void(engine::SettingsStore&, std::string& record)> onRecord;  // may be empty
  std::string sql;                                                            // may be empty
  Outcome outcome;
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, GivesThePlayerTheBackupAndSaysSo) {
  const Damage& damage = GetParam();
  TempDir dir;
  SaveAStoredGame(dir.Str());
  std::string damagedText;
  if (damage.onRecord) {
    auto store = app::OpenSettingsStore(dir.Str()).store;
    std::string record = store->GetString("data");
    damage.onRecord(*store, record);
    damagedText = store->GetString("data");
    store->Flush();
  }
  if (!damage.sql.empty()) Sql(dir.Str(), damage.sql);

  {
    HeadlessGame game = StartAgain(dir.Str());
    game.Frames(2);
    const GameData& record = game.Manager().Record();
    const std::string notice = ShownNotice();
    switch (damage.outcome) {
      case Outcome::Restored:
        EXPECT_FALSE(record.oneGame);
        EXPECT_EQ(record.currencyData.gold, kStoredGold);
        EXPECT_TRUE(record.CemeteryList[3]);
        EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
        EXPECT_NE(notice.find("2026-12-22 09:00:00"), std::string::npos) << notice;
        if (!damagedText.empty()) {
          EXPECT_EQ(game.Store().GetString("data.unreadable"), damagedText);
        }
        break;
      case Outcome::LoadedAsStored:
        EXPECT_FALSE(record.oneGame);
        EXPECT_EQ(record.currencyData.gold, kStoredGold);
        EXPECT_EQ(notice, "");
        EXPECT_FALSE(game.Store().HasKey("data.unreadable"));
        break;
      case Outcome::NewGameTold:
        EXPECT_TRUE(record.oneGame);
        EXPECT_NE(notice.find("no backup: a new game has started"), std::string::npos) << notice;
        break;
    }
    game.Quit();
  }
  // The store was mended (or the new game saved): the next start has nothing to tell.
  HeadlessGame again = StartAgain(dir.Str());
  again.Frames(2);
  EXPECT_EQ(ShownNotice(), "");
  // (A new game quit before its first belt starts over, so only the restored ones stay.)
  if (damage.outcome != Outcome::NewGameTold) {
    EXPECT_FALSE(again.Manager().Record().oneGame);
  }
}

std::string Flipped(std::string text, std::size_t at, unsigned char bit) {
  text[at] = static_cast<char>(static_cast<unsigned char>(text[at]) ^ bit);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStore,
    ::testing::Values(
        Damage{"FlippedBitInAMemberName",
               [](engine::SettingsStore& s, std::string& r) {
                 s.SetString("data", Flipped(r, r.find("\"gold\"") + 4, 0x40));  // "gol$"
               },
               "", Outcome::Restored},
        Damage{"FlippedBitInANumber",
               [](engine::SettingsStore& s, std::string& r) {
                 s.SetString("data", Flipped(r, r.find("777.0"), 0x01));  // 677.0: still JSON
               },
               "", Outcome::Restored},
        Damage{"TruncatedRecord",
               [](engine::SettingsStore& s, std::string& r) {
                 s.SetString("data", r.substr(0, r.size() / 2));
               },
               "", Outcome::Restored},
        Damage{"AMissingMember",
               [](engine::SettingsStore& s, std::string& r) {
                 Replace(r, "\"isWitchHat\":false,", "");
                 s.SetString("data", r);
               },
               "", Outcome::Restored},
        Damage{"ANonFiniteValueWrittenAsNull",
               [](engine::SettingsStore& s, std::string& r) {
                 Replace(r, "\"gold\":777.0", "\"gold\":null");
                 StoreWithChecksum(s, r);
               },
               "", Outcome::Restored},
        Damage{"ANumberBeyondTheFloatRange",
               [](engine::SettingsStore& s, std::string& r) {
                 Replace(r, "\"gold\":777.0", "\"gold\":1e39");
                 StoreWithChecksum(s, r);
               },
               "", Outcome::Restored},
        Damage{"APileCountNoPlotHolds",
               [](engine::SettingsStore& s, std::string& r) {
                 Replace(r, "\"MoneyDic\":{\"0\":0", "\"MoneyDic\":{\"0\":100000");
                 StoreWithChecksum(s, r);
               },
               "", Outcome::Restored},
        Damage{"AHundredThousandIncinerators",
               [](engine::SettingsStore& s, std::string& r) {
                 std::string list;
                 for (int i = 0; i < 100000; ++i)
                   list += R"({"isUnlock":false,"unlockData":{"price":0.0}},)";
                 list.pop_back();
                 Replace(r, "\"IncineratorList\":[]", "\"IncineratorList\":[" + list + "]");
                 StoreWithChecksum(s, r);
               },
               "", Outcome::Restored},
        Damage{"TheRecordsKeyNameFlipped",
               {},
               "UPDATE settings SET key = 'dat$' WHERE key = 'data'",
               Outcome::Restored},
        Damage{"AnOlderRecordWithoutNewerMembers",
               {},
               "UPDATE settings SET key = 'old.check' WHERE key = 'data.check'; "
               "UPDATE settings SET value = replace(value, '\"isCarryAI\":false,', '') "
               "WHERE key = 'data'",
               Outcome::LoadedAsStored},
        Damage{"EveryCopyDamaged",
               {},
               "UPDATE settings SET value = substr(value, 1, 40) WHERE key LIKE 'data%'",
               Outcome::NewGameTold}),
    [](const auto& info) { return std::string(info.param.what); });

// Random single-bit flips anywhere in settings.db (seeded): whether SQLite finds the page
// damaged (the file is moved aside and what can be read comes back) or not (the checksum
// finds the record damaged), the player gets the stored game back, or, when the flip hit the
// file's own schema and nothing can be read, is told that a new game started.
TEST(DamagedStore, ARandomBitFlipInTheFileGivesTheStoredGameBack) {
  TempDir good;
  SaveAStoredGame(good.Str());
  const std::string bytes = testing_support::ReadBytes(good.Path() / "settings.db");
  ASSERT_FALSE(std::filesystem::exists(good.Path() / "settings.db-wal"));
  std::mt19937 random(1226);
  std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  int restored = 0, lost = 0;
  for (int flip = 0; flip < 40; ++flip) {
    const std::size_t where = at(random);
    const int which = bit(random);
    SCOPED_TRACE("bit " + std::to_string(which) + " of byte " + std::to_string(where));
    TempDir dir;
    std::string damaged = bytes;
    damaged[where] = static_cast<char>(damaged[where] ^ (1 << which));
    testing_support::WriteBytes(dir.Path() / "settings.db", damaged);
    HeadlessGame game = StartAgain(dir.Str());
    game.Frames(2);
    const GameData& record = game.Manager().Record();
    const std::string notice = ShownNotice();
    if (record.oneGame) {
      // The file's own structure was hit (its schema): nothing could be read back.
      EXPECT_NE(notice.find("a new game has started"), std::string::npos) << notice;
      ++lost;
    } else {
      EXPECT_EQ(record.currencyData.gold, kStoredGold);
      restored += !notice.empty();
    }
  }
  RecordProperty("restored", restored);
  RecordProperty("lost", lost);
}

TEST(DamagedStore, TheCopyOfAnUnreadableRecordIsNeverOverwrittenByALaterOne) {
  TempDir dir;
  SaveAStoredGame(dir.Str());
  for (const char* text : {"{first", "{second"}) {
    {
      auto store = app::OpenSettingsStore(dir.Str()).store;
      store->SetString("data", text);
      store->Flush();
    }
    HeadlessGame game = StartAgain(dir.Str());
    EXPECT_EQ(game.Manager().Record().currencyData.gold, kStoredGold) << text;
    game.Quit();
  }
  auto store = app::OpenSettingsStore(dir.Str()).store;
  EXPECT_EQ(store->GetString("data.unreadable"), "{first");
  EXPECT_EQ(store->GetString("data.unreadable.2"), "{second");
}

TEST(StoredPads, ABuiltOfficeWithItsPadLoadsWithoutThePad) {
  TempDir dir;
  SaveAStoredGame(dir.Str());
  {
    auto store = app::OpenSettingsStore(dir.Str()).store;
    std::string record = store->GetString("data");
    Replace(record, "\"isStaffOffice\":false", "\"isStaffOffice\":true");
    Replace(record, "\"staffOfficePrice\":null", "\"staffOfficePrice\":{\"price\":350.0}");
    Replace(record, "\"isBossOffice\":false", "\"isBossOffice\":true");
    Replace(record, "\"bossOfficePrice\":null", "\"bossOfficePrice\":{\"price\":120.0}");
    StoreWithChecksum(*store, record);
    store->Flush();
  }
  HeadlessGame game = StartAgain(dir.Str());
  game.Frames(2);
  const GameData& record = game.Manager().Record();
  EXPECT_TRUE(record.staffOffice.isStaffOffice);
  EXPECT_FALSE(record.staffOfficePrice.has_value());
  EXPECT_FALSE(record.bossOfficePrice.has_value());
  for (const auto& [id, pad] : game.Manager().UnlockDictionary)
    EXPECT_TRUE(pad->eventType != EventType::STAFFOFFICE && pad->eventType != EventType::BOSSOFFICE)
        << "pad " << id;
}

TEST(SavedFloats, ANonFiniteValueIsLoggedAndTheLastFiniteOneSaved) {
  HeadlessGame game;
  GameData& record = game.Manager().Record();
  record.ConveyorBeltList[0] = true;
  record.currencyData.gold = 500.0f;
  record.CemeteryPrice[1] = GameData::UnlockData{40.0f};
  game.Frames(2);
  game.Engine().SetPaused(true);
  record.currencyData.gold = std::numeric_limits<float>::infinity();
  record.CemeteryPrice[1].price = std::numeric_limits<float>::quiet_NaN();
  game.Engine().SetPaused(true);

  const std::string stored = game.Store().GetString("data");
  EXPECT_NE(stored.find("\"gold\":500.0"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"1\":{\"price\":40.0}"), std::string::npos) << stored;
  EXPECT_EQ(record.currencyData.gold, 500.0f);
  EXPECT_TRUE(game.Engine().Log().Contains(
      "The saved game's currencyData.gold is not a finite number (inf); the last finite value "
      "500.000000 is saved instead."));
  // The wallet itself stays finite however much is added.
  Panel_Game& panel = *UIManager::Instance->m_Panel_Game;
  panel.UpdateAddGold(std::numeric_limits<float>::max());
  panel.UpdateAddGold(std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(record.currencyData.gold));
}

TEST(Backups, APlayTimeReadsBackAsItWasAndKeepsTheSlotsLength) {
  // The play time line is written at one length whatever its value, so that the slot's text
  // keeps the record's length from save to save; read back it is the float that was saved.
  HeadlessGame game;
  const std::string record = JSONTool::ToText(game.Manager().Record());
  auto keep = [&](float playTime) {
    SaveBackups::Keep(game.Store(), SceneType::ONE, "recent", record, "2026-12-20 09:00:00",
                      playTime);
    return game.Store().GetString("data.backup.recent");
  };
  const std::size_t length = keep(0.0f).size();
  for (const float playTime : {0.0f, 0.5f, 12.5f, 100.0f, 2041.4873f, 2041.5f, 3599.99f, 86399.5f,
                               123456.79f, 16777216.0f}) {
    SCOPED_TRACE(playTime);
    EXPECT_EQ(keep(playTime).size(), length);
    const std::optional<SaveBackups::Backup> backup =
        SaveBackups::Find(game.Store(), "data.backup.recent");
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->intact) << backup->problem;
    EXPECT_EQ(backup->playTime, playTime);
  }
  // Past the fixed form's digits the text keeps its exponent form, and still reads back.
  for (const float playTime : {1.0e-7f, 3.0e9f, 0.12345679f}) {
    SCOPED_TRACE(playTime);
    keep(playTime);
    EXPECT_EQ(SaveBackups::Find(game.Store(), "data.backup.recent")->playTime, playTime);
  }
}

TEST(Backups, AnHourOfPlayAndADayKeepOneEachAndTheSlotsStayBounded) {
  HeadlessGame game;
  game.Manager().Record().ConveyorBeltList[0] = true;
  game.Frames(2);
  game.Engine().SetPaused(true);
  for (int hour = 1; hour <= 12; ++hour) {
    game.Store().SetFloat("GameTime", static_cast<float>(hour) * 3600.0f - 0.5f);
    game.Frames(60);
    game.Engine().SetPaused(true);
  }
  const auto backups = SaveBackups::List(game.Store(), SceneType::ONE);
  int hours = 0, days = 0;
  for (const SaveBackups::Backup& b : backups) {
    EXPECT_TRUE(b.intact) << b.key << ": " << b.problem;
    hours += b.key.starts_with("data.backup.hour.");
    days += b.key.starts_with("data.backup.day.");
  }
  EXPECT_EQ(hours, SaveBackups::kHourSlots);
  EXPECT_EQ(days, 1);  // one local day
  ASSERT_FALSE(backups.empty());
  EXPECT_EQ(backups.front().key, "data.backup.recent");
  EXPECT_EQ(backups.front().record, game.Store().GetString("data"));
  EXPECT_GT(backups.front().playTime, 12 * 3600.0f - 1.0f);
}

}  // namespace
