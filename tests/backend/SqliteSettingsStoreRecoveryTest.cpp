// Unreadable files: moved aside whole, reported by name, and replaced by a fresh store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/backend/SqliteConnection.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace backend {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// A real store with enough rows to span many pages, closed (its log folded into the file).
void WriteValidStore(const fs::path& dir, int rows) {
  std::ostringstream ignored;
  auto store = SqliteSettingsStore::Open(dir, ignored).store;
  // Sixty rows of 900 characters make 54,000 bytes, more than thirteen pages of SQLite's default
  // 4096 bytes.
  for (int i = 0; i < rows; ++i) store->SetString("key" + std::to_string(i), std::string(900, 'v'));
  // The store closes on return. The damage cases cut settings.db alone, so rows still in a log
  // file beside it would escape them.
  store->Flush();
}

// Create mode also works where no file exists yet, which the two cases that do not call
// WriteValidStore rely on. The connection closes on return, before the store under test opens the
// file.
void RunSql(const fs::path& file, const std::string& sql) {
  SqliteConnection db(file, SqliteConnection::Mode::Create);
  db.Execute(sql);
}

// The damage function starts from an empty directory and has to leave a settings.db that the store
// refuses. The name becomes part of the test's name, so it is kept to letters.
struct DamageCase {
  std::string name;
  std::function<void(const fs::path& dir)> damage;
  std::string reason;  // part of the warning
};

std::vector<DamageCase> DamageCases() {
  return {
      {"GarbageBytes",
       [](const fs::path& dir) { WriteBytes(dir / "settings.db", std::string(5000, '\x5a')); },
       "file is not a database"},
      {"TruncatedInsideTheHeader",
       [](const fs::path& dir) {
         WriteValidStore(dir, 1);
         // SQLite's header is 100 bytes long and starts with a 16-byte signature. Cutting at 60
         // keeps the signature, so the file still counts as a database, but a malformed one.
         WriteBytes(dir / "settings.db", ReadBytes(dir / "settings.db").substr(0, 60));
       },
       "malformed"},
      {"TruncatedPages",
       [](const fs::path& dir) {
         WriteValidStore(dir, 60);
         const std::string bytes = ReadBytes(dir / "settings.db");
         // A third of the file keeps the whole header but loses pages that the database still
         // refers to.
         WriteBytes(dir / "settings.db", bytes.substr(0, bytes.size() / 3));
       },
       "malformed"},
      {"NewerSchemaVersion",
       [](const fs::path& dir) {
         WriteValidStore(dir, 1);
         // The content is intact and just the version is one too high, yet the file is moved aside
         // like a damaged one.
         RunSql(dir / "settings.db", "PRAGMA user_version = 2");
       },
       "newer version of the game: schema version 2, this game reads up to 1"},
      {"SomeOtherDatabase",
       [](const fs::path& dir) { RunSql(dir / "settings.db", "CREATE TABLE scores(v INTEGER)"); },
       "a database of something else"},
      {"NoSettingsTable",
       [](const fs::path& dir) {
         // The version matches the store's own, so the missing table is what gives the file away.
         // In the case above the version is still 0.
         RunSql(dir / "settings.db", "CREATE TABLE other(v); PRAGMA user_version = 1");
       },
       "no settings table"},
  };
}

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class UnreadableStoreFileTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempDir dir_;
  std::ostringstream log_;
};

TEST_P(UnreadableStoreFileTest, IsMovedAsideReportedAndReplacedByAFreshStore) {
  GetParam().damage(dir_.Path());
  // Read before Open, which moves the file away from this name.
  const std::string original = ReadBytes(dir_.Path() / "settings.db");

  SqliteSettingsStore::OpenResult result = SqliteSettingsStore::Open(dir_.Path(), log_);

  // The warning names both paths and the reason; the same line went to the diagnostics.
  std::smatch moved;
  // Matches a date and a time, as in settings.db.corrupt-20260501-100000, and captures the bare
  // file name. A dot does not match a line break, so the match also shows that the warning is a
  // single line.
  const std::regex movedName(".*(settings\\.db\\.corrupt-[0-9]{8}-[0-9]{6}).*");
  ASSERT_TRUE(std::regex_match(result.warning, moved, movedName)) << result.warning;
  const fs::path movedFile = dir_.Path() / moved[1].str();
  EXPECT_NE(result.warning.find((dir_.Path() / "settings.db").string()), std::string::npos);
  EXPECT_NE(result.warning.find(movedFile.string()), std::string::npos);
  EXPECT_NE(result.warning.find(GetParam().reason), std::string::npos) << result.warning;
  EXPECT_EQ(log_.str(), result.warning + "\n");

  // Nothing of the old file is lost, and the new store works.
  EXPECT_TRUE(ReadBytes(movedFile) == original) << "the moved file differs from the original";
  ASSERT_TRUE(result.store);
  EXPECT_TRUE(result.store->All().empty());
  result.store->SetString("data", "{}");
  result.store->Flush();
  // Closed first, so that the second open reads what is in the file. Its empty warning shows that
  // the recovery left an ordinary store behind.
  result.store.reset();
  std::ostringstream quiet;
  auto reopened = SqliteSettingsStore::Open(dir_.Path(), quiet);
  EXPECT_EQ(reopened.warning, "");
  EXPECT_EQ(reopened.store->GetString("data"), "{}");
}

INSTANTIATE_TEST_SUITE_P(Damage, UnreadableStoreFileTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return info.param.name; });

TEST(UnreadableStoreFiles, TakeTheirLogFilesWithThem) {
  TempDir dir;
  WriteBytes(dir.Path() / "settings.db",
             "garbage, not a database at all, long enough to be read...");
  WriteBytes(dir.Path() / "settings.db-wal", "stale log");
  WriteBytes(dir.Path() / "settings.db-shm", "stale shared memory");
  std::ostringstream log;

  const std::string warning = SqliteSettingsStore::Open(dir.Path(), log).warning;

  const std::size_t at = warning.find("settings.db.corrupt-");
  ASSERT_NE(at, std::string::npos) << warning;
  // The stamp has 15 characters: eight digits, a dash and six digits. Cutting there drops the rest
  // of the warning.
  const std::string moved = warning.substr(at, std::string("settings.db.corrupt-").size() + 15);
  // The expected text is shorter than 40 characters, so the cut does not loosen the comparison; it
  // limits what a failure prints.
  EXPECT_EQ(ReadBytes(dir.Path() / (moved + "-wal")).substr(0, 40), "stale log");
  // The shared-memory index holds no data (SQLite rebuilds it); it only has to move along.
  EXPECT_TRUE(fs::exists(dir.Path() / (moved + "-shm")));
  // A new log file may exist under this name, since the fresh store has its own; it must not hold
  // the old content. The && also avoids reading a file that is not there.
  EXPECT_FALSE(fs::exists(dir.Path() / "settings.db-wal") &&
               ReadBytes(dir.Path() / "settings.db-wal") == "stale log");
}

TEST(UnreadableStoreFiles, DamagedTwiceInOneSecondKeepsBothCopies) {
  TempDir dir;
  std::ostringstream log;
  for (const std::string content : {"first garbage ........", "second garbage ......."}) {
    // The second round overwrites the fresh store that the first one made. Both opens usually fall
    // within the same second, so the time stamp alone cannot keep the two copies apart.
    WriteBytes(dir.Path() / "settings.db", std::string(content) + std::string(200, '#'));
    SqliteSettingsStore::Open(dir.Path(), log);
  }
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm"))
      copies.push_back(ReadBytes(entry.path()).substr(0, 6));
  }
  // A directory is listed in no particular order, so the copies are sorted before the comparison.
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"first ", "second"}));
}

}  // namespace
}  // namespace backend
