#pragma once
// The game's settings store on disk: one SQLite database, settings.db, in the data directory.
//
// Design note.
// - Table settings(key TEXT PRIMARY KEY, value ANY) STRICT, WITHOUT ROWID. A STRICT table with
//   an ANY column keeps each value's own type, so strings stay TEXT and floats stay REAL.
//   A float is written as the double of its shortest decimal text (0.1f is stored as 0.1, so
//   the file reads well in any SQLite tool) and read back as that float.
// - Every row is read into memory at open; the game's store holds a handful of keys. Writes
//   change the memory copy and mark the key dirty, so reads see them at once. Flush writes the
//   dirty keys in ONE transaction and commits; with WAL and synchronous=FULL the commit is
//   durable when Flush returns. A crash before Flush keeps the previous committed values; a
//   crash during it keeps either all of the old or all of the new ones.
// - The schema version lives in PRAGMA user_version; each change to the layout gets a named
//   constant below and a step in the migration.
// - A file we cannot read (not a database, damaged pages, no settings table, or a newer schema
//   version than this game knows) is never overwritten: it is moved aside with its -wal and
//   -shm files to settings.db.corrupt-YYYYMMDD-HHMMSS, one line naming both paths goes to the
//   diagnostics stream, and a fresh store starts. Errors of the disk or the lock (read-only
//   directory, another process holding a write lock too long) are not damage: they throw
//   StoreError and leave the file alone.
// - Single thread, like the rest of the game.
#include <array>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SettingsStore.h"

namespace backend {

class SqliteConnection;
class SqliteStatement;

// The store cannot be opened or created at all; the message says which path and why.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteSettingsStore final : public engine::SettingsStore {
 public:
  // Schema versions, one per layout change.
  static constexpr int kSchemaSettingsTable = 1;  // the settings(key, value) table
  static constexpr int kSchemaVersion = kSchemaSettingsTable;

  static constexpr const char* kFileName = "settings.db";

  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;
    // Empty, or the line that told where an unreadable file was moved.
    std::string warning;
  };

  // Opens dataDir/settings.db, creating the directory (with parents) and the file when
  // missing. Throws StoreError when the store cannot be opened or created. Diagnostics (the
  // moved-aside line, a failed flush) go to `diagnostics`, which must outlive the store.
  static OpenResult Open(const std::filesystem::path& dataDir,
                         std::ostream& diagnostics = std::cerr);

  // Every key of an existing settings.db into copy, through a read-only connection that
  // changes nothing (not even the -wal and -shm files). Throws StoreError, saying why, when the
  // file is missing, damaged, newer or something else's; the file is left as it is.
  static void ReadWithoutChanging(const std::filesystem::path& file, engine::SettingsStore& copy);

  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
  // Closing flushes what is still pending, as a clean quit should; a crash does not.
  ~SqliteSettingsStore() override;

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void CopyString(std::string_view key, std::string& out,
                  std::string_view fallback = "") const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetFloat(std::string_view key, float value) override;
  // Writes a failure to the diagnostics stream and keeps the changes pending for the next try.
  bool Flush() override;
  std::vector<std::pair<std::string, Value>> All() const override;

  // The value under key with its type, or nothing when absent.
  std::optional<Value> Find(std::string_view key) const;
  // Flush that reports: false with the reason in `error` when the commit failed (the changes
  // stay pending).
  bool TryFlush(std::string& error);
  bool HasPendingChanges() const { return !dirty_.empty(); }
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  SqliteSettingsStore(std::filesystem::path file, std::ostream& diagnostics);

  static std::unique_ptr<SqliteSettingsStore> OpenFile(const std::filesystem::path& file,
                                                       std::ostream& diagnostics);
  void UseDurableJournal();
  void Migrate(int fromVersion);
  void LoadAll();
  void PrepareStatements();
  void WriteDirty();
  void Set(std::string_view key, Value value);
  using Entry = std::map<std::string, Value, std::less<>>::value_type;
  void MarkDirty(Entry& entry);

  std::filesystem::path file_;
  std::ostream* diagnostics_;
  std::map<std::string, Value, std::less<>> values_;  // committed and pending, by key
  // The entries changed since the last flush, sorted by key (the map's nodes stay put and are
  // never erased); the list keeps its room between flushes, as the game saves on every money
  // event.
  std::vector<Entry*> dirty_;
  std::unique_ptr<SqliteConnection> db_;
  // One statement writes up to this many keys: a save's seven to ten changed keys run as one
  // program, not one each (each run pays for its cursor, its seek setup and its halt), and
  // as a transaction of its own.
  static constexpr std::size_t kRowsPerUpsert = 16;
  // After db_: finalized first. upserts_[n - 1] writes n keys.
  std::unique_ptr<SqliteStatement> begin_, commit_;
  std::array<std::unique_ptr<SqliteStatement>, kRowsPerUpsert> upserts_;
};

}  // namespace backend
