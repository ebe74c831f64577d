#include "platform/backend/SqliteEventOutbox.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <system_error>

namespace backend {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS analytics_outbox ("
    " seq INTEGER PRIMARY KEY, name TEXT NOT NULL, payload TEXT NOT NULL,"
    " game_time REAL NOT NULL, local_time TEXT NOT NULL) STRICT";
constexpr const char* kInsert =
    "INSERT INTO analytics_outbox (name, payload, game_time, local_time) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kHasTable = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1";
constexpr const char* kSelect =
    "SELECT seq, name, payload, game_time, local_time FROM analytics_outbox ORDER BY seq";

std::string Payload(const engine::EventValues& values) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump();
}

bool ReadPayload(const std::string& text, engine::EventValues& values) {
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return false;
  for (const auto& [key, value] : object.items())
    values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return true;
}

std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Finalises a statement when it goes out of scope.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

std::unique_ptr<SqliteEventOutbox> SqliteEventOutbox::Open(const std::filesystem::path& dataDir,
                                                           Mode mode, std::string& error) {
  const std::filesystem::path file = dataDir / kFileName;
  int flags = SQLITE_OPEN_READONLY;
  if (mode == Mode::ReadWrite) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
      error = dataDir.string() + ": cannot make the directory: " + ec.message();
      return nullptr;
    }
    flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else if (!std::filesystem::exists(file)) {
    error = file.string() + ": no such file";
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteEventOutbox> outbox(new SqliteEventOutbox(db, file));
  // Reading the schema tells a database from any other file.
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    error = outbox->Failure("not a readable database");
    return nullptr;
  }
  if (mode == Mode::ReadWrite) {
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    std::string ignored;  // a locked database gets its table with the first append
    outbox->EnsureTable(ignored);
  }
  return outbox;
}

SqliteEventOutbox::SqliteEventOutbox(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {
  sqlite3_busy_timeout(db_, 0);
}

SqliteEventOutbox::~SqliteEventOutbox() {
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

std::string SqliteEventOutbox::Failure(const std::string& what) const {
  return file_.string() + ": " + what + " (" + sqlite3_errmsg(db_) + ")";
}

bool SqliteEventOutbox::EnsureTable(std::string& error) {
  if (tableReady_) return true;
  if (sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK) {
    error = Failure("cannot make the outbox table");
    return false;
  }
  tableReady_ = true;
  return true;
}

bool SqliteEventOutbox::Append(const sdk::OutboxEvent& event, std::string& error) {
  if (!EnsureTable(error)) return false;
  const std::string payload = Payload(event.values);
  sqlite3_reset(insert_);
  sqlite3_bind_text(insert_, 1, event.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert_, 2, payload.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(insert_, 3, event.gameTime);
  sqlite3_bind_text(insert_, 4, event.localTime.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(insert_);
  sqlite3_reset(insert_);
  if (rc != SQLITE_DONE) {
    error = Failure("cannot store the event");
    return false;
  }
  return true;
}

bool SqliteEventOutbox::ReadAll(std::vector<sdk::OutboxEvent>& events,
                                std::string& error) const {
  Statement has;
  if (sqlite3_prepare_v2(db_, kHasTable, -1, &has.s, nullptr) != SQLITE_OK) {
    error = Failure("cannot read the schema");
    return false;
  }
  sqlite3_bind_text(has.s, 1, kTable, -1, SQLITE_STATIC);
  if (sqlite3_step(has.s) != SQLITE_ROW) return true;  // nothing was ever sent

  Statement select;
  if (sqlite3_prepare_v2(db_, kSelect, -1, &select.s, nullptr) != SQLITE_OK) {
    error = Failure("cannot read the outbox");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select.s)) == SQLITE_ROW) {
    sdk::OutboxEvent event;
    event.name = Text(select.s, 1);
    if (!ReadPayload(Text(select.s, 2), event.values))
      error += "event " + std::to_string(sqlite3_column_int64(select.s, 0)) +
               ": its map is not a JSON object (shown empty); ";
    event.gameTime = sqlite3_column_double(select.s, 3);
    event.localTime = Text(select.s, 4);
    events.push_back(std::move(event));
  }
  if (rc != SQLITE_DONE) {
    error = Failure("cannot read the outbox");
    return false;
  }
  return true;
}

}  // namespace backend
