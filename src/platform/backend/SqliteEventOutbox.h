#pragma once
// The stand-in event tracker's outbox as a table in the settings store's SQLite database
// (settings.db in the data directory), beside the store's own table:
//
//   analytics_outbox(seq INTEGER PRIMARY KEY,   -- order sent
//                    name TEXT,                 -- event name
//                    payload TEXT,              -- its map as a JSON object, keys as sent
//                    game_time REAL,            -- seconds of game time since launch
//                    local_time TEXT) STRICT    -- "YYYY-MM-DD HH:MM:SS"
//
// The database's user_version belongs to the settings store; the outbox's own format is named
// by its table (a change of format gets a new table). The outbox uses its own connection with
// no busy wait: while the store holds the write lock an append fails at once, and the tracker
// keeps the event and offers it again later. Appends commit one by one (synchronous=NORMAL in
// the store's WAL journal: an app crash keeps them). All SQL uses bound parameters.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/EventOutbox.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteEventOutbox final : public sdk::EventOutbox {
 public:
  static constexpr const char* kFileName = "settings.db";
  static constexpr const char* kTable = "analytics_outbox";

  enum class Mode {
    ReadWrite,  // the game: makes the directory, the file and the table when missing
    ReadOnly,   // the command line: the file must exist; a missing table reads as empty
  };

  // The open outbox, or nullptr with a message naming the file.
  static std::unique_ptr<SqliteEventOutbox> Open(const std::filesystem::path& dataDir, Mode mode,
                                                 std::string& error);
  SqliteEventOutbox(const SqliteEventOutbox&) = delete;
  SqliteEventOutbox& operator=(const SqliteEventOutbox&) = delete;
  ~SqliteEventOutbox() override;

  bool Append(const sdk::OutboxEvent& event, std::string& error) override;
  bool ReadAll(std::vector<sdk::OutboxEvent>& events, std::string& error) const override;
  const std::filesystem::path& File() const { return file_; }

 private:
  SqliteEventOutbox(sqlite3* db, std::filesystem::path file);
  // Makes the table (once); false while the database is locked or broken.
  bool EnsureTable(std::string& error);
  std::string Failure(const std::string& what) const;

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* insert_ = nullptr;
  bool tableReady_ = false;
};

}  // namespace backend
