#pragma once
// The stand-in event tracker's outbox as a table in the settings store's database
// (settings.db in the data directory, made by the store), beside the store's own table:
//
//   analytics_outbox(seq INTEGER PRIMARY KEY,   -- order sent
//                    name TEXT,                 -- event name
//                    payload TEXT,              -- its map as a JSON object, keys as sent
//                    game_time REAL,            -- seconds of game time since launch
//                    local_time TEXT) STRICT    -- "YYYY-MM-DD HH:MM:SS"
//
// The outbox never makes the file: the store does, and the store owns PRAGMA user_version;
// the outbox's own format is named by its table (a change of format gets a new table). It
// uses its own connection with no busy wait: should the store hold the write lock, an append
// fails at once and the tracker keeps the event and offers it again later. Appends commit one
// by one (synchronous=NORMAL in the store's WAL journal: an app crash keeps them). All SQL uses
// bound parameters. The outbox keeps the newest kMaxEvents events: each append drops what
// falls beyond them, oldest first (about 2,000 events are sent in ten hours of play).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/EventOutbox.h"

namespace backend {

class SqliteConnection;
class SqliteStatement;

class SqliteEventOutbox final : public sdk::EventOutbox {
 public:
  static constexpr const char* kFileName = "settings.db";
  static constexpr const char* kTable = "analytics_outbox";
  static constexpr long long kMaxEvents = 20000;

  enum class Mode {
    ReadWrite,  // the game: adds the table when missing
    ReadOnly,   // the command line: changes nothing; a missing table reads as empty
  };

  // The open outbox of dataDir/settings.db, or nullptr with a message naming the file (also
  // when the file does not exist).
  // keep: how many of the newest events stay (tests give fewer).
  static std::unique_ptr<SqliteEventOutbox> Open(const std::filesystem::path& dataDir, Mode mode,
                                                 std::string& error, long long keep = kMaxEvents);
  SqliteEventOutbox(const SqliteEventOutbox&) = delete;
  SqliteEventOutbox& operator=(const SqliteEventOutbox&) = delete;
  ~SqliteEventOutbox() override;

  bool Append(const sdk::OutboxEvent& event, std::string& error) override;
  bool ReadAll(std::vector<sdk::OutboxEvent>& events, std::string& error) const override;
  const std::filesystem::path& File() const { return file_; }

 private:
  SqliteEventOutbox(std::unique_ptr<SqliteConnection> db, std::filesystem::path file,
                    long long keep);
  // Makes the table and the insert statement (once); false while locked or broken.
  bool EnsureTable(std::string& error);

  std::unique_ptr<SqliteConnection> db_;
  std::filesystem::path file_;
  long long keep_;
  std::unique_ptr<SqliteStatement> insert_;  // after db_: finalized first
  std::unique_ptr<SqliteStatement> trim_;
};

}  // namespace backend
