/*
 * Checks the SQLite settings store through its own getters, after closing and reopening it, and
 * through a separate connection that shows what the file really holds. A typical test sets values,
 * flushes or lets the store close, then opens a new store on the same directory and compares.
 * Texts and floats have to keep their types, so a getter of the wrong type returns its fallback.
 * The last tests cover paths that cannot be opened, where Open throws a StoreError and a file or
 * directory in the way stays where it is.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/backend/SqliteConnection.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace backend {
namespace {

using testing_support::TempDir;

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  // An unexpected warning fails the test here, since it would mean that the existing file was
  // moved aside. The caller owns the store, and the tests put it in an inner scope where it has to
  // close before the next open.
  std::unique_ptr<SqliteSettingsStore> OpenStore() {
    SqliteSettingsStore::OpenResult result = SqliteSettingsStore::Open(dir_.Path(), log_);
    EXPECT_EQ(result.warning, "");
    return std::move(result.store);
  }
  std::filesystem::path DbFile() const { return dir_.Path() / "settings.db"; }

  // What SQLite itself says about a stored value: "text", "real"...
  std::string StoredType(const std::string& key) {
    // This connection sees flushed rows alone, so "absent" can also mean that the store still
    // holds the value in memory.
    SqliteConnection db(DbFile(), SqliteConnection::Mode::ReadWrite);
    auto query = db.Prepare("SELECT typeof(value) FROM settings WHERE key = ?1");
    query->BindText(1, key);
    return query->Step() ? query->Text(0) : "absent";
  }

  TempDir dir_;
  std::ostringstream log_;
};

TEST_F(SqliteSettingsStoreTest, KeepsStringsAsTextAcrossReopen) {
  // The values are ones a careless round trip would change: digits that could turn into a number,
  // an empty text, characters outside ASCII, and a NUL. The explicit length 3 keeps the string
  // constructor from stopping at that NUL.
  const std::string record(3000, 'x');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"data", "{\"oneGame\":true,\"currencyData\":{\"gold\":15.0}}"},
      {"Time", "2026-12-22 20:44:33"},
      {"TaskName", "建造墓地3"},
      {"looks like a number", "15"},
      {"empty", ""},
      {"long", record},
      {"with nul", std::string("a\0b", 3)},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : cases) store->SetString(key, value);
    store->Flush();
  }
  auto store = OpenStore();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetString(key, "fallback"), value) << key;
    EXPECT_EQ(store->GetFloat(key, -1.0f), -1.0f) << key << " is not a float";
    EXPECT_EQ(StoredType(key), "text") << key;
  }
}

TEST_F(SqliteSettingsStoreTest, KeepsFloatsAsRealAcrossReopen) {
  // The list includes the largest finite float, the smallest positive one and infinity. The
  // comparison below is exact, and the fallback of -1 is not among the values, so a missing key
  // cannot pass.
  const std::vector<std::pair<std::string, float>> cases = {
      {"GameTime", 15.0f},   {"tenth", 0.1f},  {"third", 8.333333f},
      {"big", 1234567.0f},   {"max", FLT_MAX}, {"tiny", FLT_TRUE_MIN},
      {"negative", -250.5f}, {"zero", 0.0f},   {"infinite", INFINITY},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : cases) store->SetFloat(key, value);
    store->Flush();
  }
  auto store = OpenStore();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetFloat(key, -1.0f), value) << key;
    EXPECT_EQ(store->GetString(key, "fallback"), "fallback") << key << " is not a string";
    EXPECT_EQ(StoredType(key), "real") << key;
  }
  // The file holds the float's own decimal, not its binary expansion.
  SqliteConnection db(DbFile(), SqliteConnection::Mode::ReadWrite);
  // Widened directly to a double, 0.1f is about 0.1000000015. The file has to hold the double for
  // 0.1 instead, which still converts back to the same float.
  EXPECT_EQ(db.QueryText("SELECT value FROM settings WHERE key = 'tenth'"), "0.1");
}

TEST_F(SqliteSettingsStoreTest, KeepsANotANumberAsAFloat) {
  OpenStore()->SetFloat("broken", NAN);  // closing flushes
  auto store = OpenStore();
  // SQLite turns a bound NaN into NULL, so the value could easily come back as missing. HasKey and
  // the fallback of 1 would both reveal that.
  EXPECT_TRUE(store->HasKey("broken"));
  EXPECT_TRUE(std::isnan(store->GetFloat("broken", 1.0f)));
}

TEST_F(SqliteSettingsStoreTest, ReadsSeeWritesBeforeTheyAreFlushed) {
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("data"));
  store->SetString("data", "{}");
  store->SetFloat("GameTime", 3.5f);
  // Written twice without a flush between, so the later value has to win in memory.
  store->SetFloat("GameTime", 7.5f);
  EXPECT_TRUE(store->HasKey("data"));
  EXPECT_EQ(store->GetString("data"), "{}");
  EXPECT_EQ(store->GetFloat("GameTime"), 7.5f);
  EXPECT_TRUE(store->HasPendingChanges());
  // The other connection does not find the key yet, so the getters above answered from pending
  // values.
  EXPECT_EQ(StoredType("data"), "absent");

  store->Flush();
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(StoredType("data"), "text");
}

TEST_F(SqliteSettingsStoreTest, ATextWrittenOverAndOverKeepsItsLastValueAcrossReopen) {
  // The lengths go from 3000 down to 5, repeat, rise to 200 and end at 0. A remnant of a longer
  // text or an update lost after the repeated one would show.
  const std::vector<std::string> texts = {std::string(3000, 'a'), "short", "short",
                                          std::string(200, 'b'), ""};
  {
    auto store = OpenStore();
    for (const std::string& text : texts) {
      store->SetString("data", text);
      store->SetString("Time", text + "!");
      store->Flush();
      EXPECT_FALSE(store->HasPendingChanges());
      EXPECT_EQ(store->GetString("data"), text);
    }
    // Not flushed by the test: the store has to write it while closing.
    store->SetString("data", "pending at close");
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetString("data"), "pending at close");
  // The last text in the list is empty, so just the added mark remains.
  EXPECT_EQ(store->GetString("Time"), "!");
}

TEST_F(SqliteSettingsStoreTest, AFlushOfAnyNumberOfKeysStoresEachOfThem) {
  // Up to sixteen changed keys are written by one statement, more by several: the counts
  // round that edge, with texts, floats and a NaN among them, and one key left unchanged.
  for (const int count : {1, 15, 16, 17, 33}) {
    SCOPED_TRACE(std::to_string(count) + " keys");
    TempDir dir;
    auto key = [](int k) { return "key." + std::to_string(100 + k); };
    auto text = [](int k) {
      // Length and letter both depend on k, so swapped or shifted values are noticed: k = 1 gives
      // 97 times 'b', k = 32 gives 3104 times 'g'.
      return std::string(static_cast<std::size_t>(k * 97), static_cast<char>('a' + k % 26));
    };
    {
      SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(dir.Path(), log_);
      SqliteSettingsStore& store = *opened.store;
      store.SetString("unchanged", "kept");
      store.Flush();
      for (int k = 0; k < count; ++k) {
        if (k % 3 == 0)
          store.SetFloat(key(k), k == 3 ? std::nanf("") : static_cast<float>(k) + 0.25f);
        else
          store.SetString(key(k), text(k));
      }
      // Sets the value the key already has, among real changes; it must still be there after the
      // flush.
      store.SetString("unchanged", "kept");
      ASSERT_TRUE(store.Flush());
      EXPECT_FALSE(store.HasPendingChanges());
    }
    SqliteSettingsStore::OpenResult reopened = SqliteSettingsStore::Open(dir.Path(), log_);
    const SqliteSettingsStore& store = *reopened.store;
    // The one extra key is "unchanged".
    EXPECT_EQ(store.All().size(), static_cast<std::size_t>(count) + 1);
    EXPECT_EQ(store.GetString("unchanged"), "kept");
    for (int k = 0; k < count; ++k) {
      // This test has to come before the next one, because 3 is also divisible by 3 and a NaN does
      // not compare equal even to itself.
      if (k == 3)
        EXPECT_TRUE(std::isnan(store.GetFloat(key(k)))) << key(k);
      else if (k % 3 == 0)
        EXPECT_EQ(store.GetFloat(key(k)), static_cast<float>(k) + 0.25f) << key(k);
      else
        EXPECT_EQ(store.GetString(key(k)), text(k)) << key(k);
    }
  }
}

TEST_F(SqliteSettingsStoreTest, AValueCanChangeType) {
  auto store = OpenStore();
  store->SetFloat("k", 2.0f);
  store->Flush();
  // The new value replaces the float under the same key. The old number must not linger, so
  // GetFloat falls back to -1 below.
  store->SetString("k", "two");
  store->Flush();
  EXPECT_EQ(store->GetString("k"), "two");
  EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(StoredType("k"), "text");
}

TEST_F(SqliteSettingsStoreTest, ListsEveryKeySortedWithItsValue) {
  auto store = OpenStore();
  store->SetString("b", "text");
  store->SetFloat("a", 1.5f);
  store->Flush();
  store->SetFloat("c", 2.0f);  // pending values are listed too
  using Value = engine::SettingsStore::Value;
  // The keys were set in the order b, a, c, and c is not flushed yet, so the list has to merge
  // stored and pending values and sort them by key.
  const std::vector<std::pair<std::string, Value>> expected = {
      {"a", Value(1.5f)}, {"b", Value(std::string("text"))}, {"c", Value(2.0f)}};
  EXPECT_EQ(store->All(), expected);
}

TEST_F(SqliteSettingsStoreTest, CreatesTheDataDirectoryWithItsParents) {
  // None of these three levels exists beforehand.
  const std::filesystem::path nested = dir_.Path() / "a" / "b" / "quietacres";
  auto result = SqliteSettingsStore::Open(nested, log_);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "settings.db"));
  EXPECT_EQ(result.store->FilePath(), nested / "settings.db");
}

TEST_F(SqliteSettingsStoreTest, NewStoreHasSchemaVersionOneInWalMode) {
  // The returned store is dropped at once, so it is closed before the file is inspected. WAL mode
  // is recorded in the database file, which is why a later connection can still see it.
  OpenStore();
  SqliteConnection db(DbFile(), SqliteConnection::Mode::ReadWrite);
  EXPECT_EQ(db.QueryInteger("PRAGMA user_version"), SqliteSettingsStore::kSchemaVersion);
  // Pins the number itself, so raising the constant also means changing this test.
  EXPECT_EQ(SqliteSettingsStore::kSchemaVersion, 1);
  EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
  // sqlite_schema keeps the text of the CREATE statement. STRICT matters for the types: an ANY
  // column in a strict table keeps the text "15" as text, while an ordinary table would turn it
  // into a number.
  const std::string schema = db.QueryText("SELECT sql FROM sqlite_schema WHERE name = 'settings'");
  EXPECT_NE(schema.find("STRICT"), std::string::npos) << schema;
  EXPECT_NE(schema.find("WITHOUT ROWID"), std::string::npos) << schema;
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsAFreshStore) {
  // SQLite's own view of a zero-byte file: an empty database, not a damaged one.
  testing_support::WriteBytes(DbFile(), "");
  // OpenStore also checks that there was no warning, so the empty file was not moved aside.
  auto store = OpenStore();
  store->SetFloat("GameTime", 1.0f);
  store->Flush();
  EXPECT_EQ(StoredType("GameTime"), "real");
}

TEST_F(SqliteSettingsStoreTest, KeysAreData) {
  // Keys and values never become SQL text.
  const std::string hostile = "x'); DROP TABLE settings; --";
  {
    auto store = OpenStore();
    store->SetString(hostile, hostile);
    store->Flush();
  }
  // Had the text run as SQL, the settings table would be gone and OpenStore would already fail on
  // the warning.
  EXPECT_EQ(OpenStore()->GetString(hostile), hostile);
}

TEST_F(SqliteSettingsStoreTest, ADataDirectoryThatCannotExistIsAClearError) {
  testing_support::WriteBytes(dir_.Path() / "file", "not a directory");
  // EXPECT_THROW cannot check the message, which has to name the directory, so the exception is
  // caught by hand. An exception of another type escapes and fails the test.
  try {
    SqliteSettingsStore::Open(dir_.Path() / "file" / "quietacres", log_);
    FAIL() << "opened a store under a regular file";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find((dir_.Path() / "file" / "quietacres").string()),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SqliteSettingsStoreTest, AStoreThatCannotBeOpenedIsLeftWhereItIs) {
  // Not damage but an obstacle: nothing is moved aside.
  std::filesystem::create_directory(DbFile());
  EXPECT_THROW(SqliteSettingsStore::Open(dir_.Path(), log_), StoreError);
  EXPECT_TRUE(std::filesystem::is_directory(DbFile()));
  // A file moved aside is reported in this log, so an empty log confirms that no recovery was
  // tried.
  EXPECT_EQ(log_.str(), "");
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyDirectoryIsAClearError) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  // Read and execute rights still let the store look into the directory, but it cannot create
  // settings.db there.
  std::filesystem::permissions(
      dir_.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(SqliteSettingsStore::Open(dir_.Path(), log_), StoreError);
}

}  // namespace
}  // namespace backend
