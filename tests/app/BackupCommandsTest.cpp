// The backup tools on a real store: `save list` shows each backup with its time, play time,
// wallet and state; `save restore ID` brings one back and keeps the game it replaces; `save
// import` keeps the game it replaces the same way. Refusals change nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/BackupCommands.h"
#include "app/SaveCommands.h"
#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace app {
namespace {

using backend::SqliteSettingsStore;
using testing_support::TempDir;

// A valid record that differs from the others only in its gold, so the amount identifies which
// game a test is looking at. Equal amounts are expected to give equal text, since tests compare
// the records as strings.
std::string RecordWithGold(float gold) {
  GameData record;
  record.OneGameInit();
  record.ConveyorBeltList[0] = true;
  record.currencyData.gold = gold;
  return JSONTool::ToText(record);
}

// Each test gets its own directory and opens the store anew for each access, so the checks read
// what the commands left on disk and not a copy held in memory.
class BackupCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend::InstallJsonCodec(); }

  std::unique_ptr<SqliteSettingsStore> Store() {
    return SqliteSettingsStore::Open(dir_.Path(), diagnostics_).store;
  }

  // The current game has 300; backups from an hour and a day before have 200 and 100.
  void SeedStore() {
    auto store = Store();
    const std::string current = RecordWithGold(300.0f);
    store->SetString("data", current);
    // The checksum has to be taken from exactly the text stored under "data"; StoredGold checks
    // the pair.
    store->SetString("data.check", SaveChecksum::Of(current));
    store->SetString("Time", "2026-12-22 12:00:00");
    store->SetFloat("GameTime", 7300.0f);
    SaveBackups::Keep(*store, SceneType::ONE, "recent", current, "2026-12-22 12:00:00", 7300.0f);
    SaveBackups::Keep(*store, SceneType::ONE, "hour.1", RecordWithGold(200.0f),
                      "2026-12-22 11:00:00", 3700.0f);
    SaveBackups::Keep(*store, SceneType::ONE, "day.3", RecordWithGold(100.0f),
                      "2026-12-21 09:00:00", 10.0f);
    // Written by hand, because Keep would compute a matching checksum: the one given here does not
    // belong to the body {}, which makes this the damaged backup.
    store->SetString("data.backup.day.4",
                     "quietacres-backup 1\nfnv1a64:0\n2026-12-20 09:00:00\n1\n{}");
    // Pushes the writes out before the commands under test open the same directory.
    store->Flush();
  }

  float StoredGold() {
    auto store = Store();
    std::string error;
    // Also verifies the checksum, so every test that reads the gold proves that the command kept
    // the text and its checksum in step.
    EXPECT_TRUE(SaveChecksum::Matches(store->GetString("data"), store->GetString("data.check")));
    return JSONTool::FromText(store->GetString("data"), error)->currencyData.gold;
  }

  TempDir dir_;
  std::ostringstream out_, err_, diagnostics_;
};

TEST_F(BackupCommandsTest, ListShowsEveryBackupNewestFirstWithItsState) {
  SeedStore();
  ASSERT_EQ(ListBackups(dir_.Str(), out_, err_), kExitOk) << err_.str();
  std::istringstream lines(out_.str());
  // The expected order follows the stored times: 12:00 and 11:00 on the 22nd, then the 21st, then
  // the 20th. The damaged entry is listed in its place, not left out.
  std::string header, recent, hour, day, damaged;
  std::getline(lines, header);
  std::getline(lines, recent);
  std::getline(lines, hour);
  std::getline(lines, day);
  std::getline(lines, damaged);
  EXPECT_EQ(header.find("ID"), 0u) << header;
  EXPECT_EQ(recent.find("data.backup.recent"), 0u) << out_.str();
  // The play time of 7300 s prints as 2:01:40, that is 7200 s for two hours and 100 s more.
  EXPECT_NE(recent.find("2026-12-22 12:00:00    2:01:40          300  intact"), std::string::npos)
      << recent;
  EXPECT_EQ(hour.find("data.backup.hour.1"), 0u) << out_.str();
  EXPECT_EQ(day.find("data.backup.day.3"), 0u) << out_.str();
  EXPECT_NE(damaged.find("damaged: it does not match its checksum"), std::string::npos) << damaged;
}

TEST_F(BackupCommandsTest, RestoreBringsABackupBackAndKeepsTheGameItReplaces) {
  SeedStore();
  // A restore swaps games: the 200 of the hour backup becomes current and the 300 that was current
  // moves to the "replaced" slot.
  ASSERT_EQ(RestoreBackup(dir_.Str(), "data.backup.hour.1", out_, err_), kExitOk) << err_.str();
  EXPECT_NE(out_.str().find("2026-12-22 11:00:00"), std::string::npos) << out_.str();
  EXPECT_EQ(StoredGold(), 200.0f);
  const auto replaced = SaveBackups::Find(*Store(), "data.backup.replaced");
  ASSERT_TRUE(replaced);
  EXPECT_TRUE(replaced->intact);
  EXPECT_EQ(replaced->record, RecordWithGold(300.0f));
  // And back again: the replaced game is a backup like the others.
  ASSERT_EQ(RestoreBackup(dir_.Str(), "data.backup.replaced", out_, err_), kExitOk);
  EXPECT_EQ(StoredGold(), 300.0f);
}

TEST_F(BackupCommandsTest, RestoreRefusesAnUnknownOrDamagedBackupAndChangesNothing) {
  SeedStore();
  // A snapshot of all keys, compared at the end, so a refusal that touched any entry would show.
  const auto before = Store()->All();
  struct Case {
    const char* id;
    const char* message;
  };
  for (const Case c : {Case{"data.backup.hour.7", "no backup \"data.backup.hour.7\""},
                       Case{"Time", "no backup \"Time\""},
                       Case{"data.backup.day.4", "it does not match its checksum"}}) {
    // Emptied for each case, so a message cannot be satisfied by the one before it.
    err_.str("");
    EXPECT_EQ(RestoreBackup(dir_.Str(), c.id, out_, err_), kExitBadInput) << c.id;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_EQ(Store()->All(), before);
}

TEST_F(BackupCommandsTest, ImportKeepsTheGameItReplacesAsABackup) {
  SeedStore();
  const std::string file = (dir_.Path() / "import.json").string();
  testing_support::WriteBytes(
      file,
      "{\"data\": " + engine::Json::Print(engine::JsonValue::String(RecordWithGold(50.0f))) + "}");
  ASSERT_EQ(ImportSave(dir_.Str(), file, out_, err_), kExitOk) << err_.str();
  EXPECT_EQ(StoredGold(), 50.0f);  // with the checksum of the imported text
  const auto replaced = SaveBackups::Find(*Store(), "data.backup.replaced");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->record, RecordWithGold(300.0f));
}

}  // namespace
}  // namespace app
