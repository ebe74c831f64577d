/*
 * Stores analytics events as rows of a SQLite table and reads them back in the order they were
 * stored. Open connects to an existing database file and, for writing, tries to prepare the table;
 * Append tries again whenever that has not yet worked, then inserts one row and trims old ones. An
 * event's values travel as JSON text, built on the way in and parsed on the way out. SQLite errors
 * caught here become a false or null result with a message.
 */
#include "platform/backend/SqliteEventOutbox.h"

#include <nlohmann/json.hpp>

#include "platform/backend/SqliteConnection.h"

namespace backend {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS analytics_outbox ("
    " seq INTEGER PRIMARY KEY, name TEXT NOT NULL, payload TEXT NOT NULL,"
    " game_time REAL NOT NULL, local_time TEXT NOT NULL) STRICT";
// seq is left out, so SQLite gives each row the largest seq in the table plus one.
constexpr const char* kInsert =
    "INSERT INTO analytics_outbox (name, payload, game_time, local_time) VALUES (?1, ?2, ?3, ?4)";
// seq grows by one an event, so the newest ?1 are those within ?1 of the last.
constexpr const char* kTrim =
    "DELETE FROM analytics_outbox WHERE seq <= (SELECT max(seq) FROM analytics_outbox) - ?1";
constexpr const char* kHasTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'analytics_outbox'";
constexpr const char* kSelect =
    "SELECT seq, name, payload, game_time, local_time FROM analytics_outbox ORDER BY seq";

std::string Payload(const engine::EventValues& values) {
  // The ordered type keeps keys in the order they were sent; a repeated key keeps its first place
  // and takes the last value.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump();
}

bool ReadPayload(const std::string& text, engine::EventValues& values) {
  // The false turns parse exceptions off, so bad text yields a discarded value to test for. Both
  // checks come before the loop, so a failure leaves values untouched.
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return false;
  // Strings come back without their quotes, anything else as its JSON text: "a" gives a, 5 gives
  // 5.
  for (const auto& [key, value] : object.items())
    values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return true;
}

}  // namespace

std::unique_ptr<SqliteEventOutbox> SqliteEventOutbox::Open(const std::filesystem::path& dataDir,
                                                           Mode mode, std::string& error,
                                                           long long keep) {
  const std::filesystem::path file = dataDir / kFileName;
  if (!std::filesystem::exists(file)) {
    error = file.string() + ": no such file";
    return nullptr;
  }
  try {
    auto db = std::make_unique<SqliteConnection>(file, mode == Mode::ReadOnly
                                                           ? SqliteConnection::Mode::ReadOnly
                                                           : SqliteConnection::Mode::ReadWrite);
    db->SetBusyTimeout(0);
    // Reading the schema tells a database from any other file.
    db->QueryInteger("SELECT count(*) FROM sqlite_schema");
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<SqliteEventOutbox> outbox(new SqliteEventOutbox(std::move(db), file, keep));
    if (mode == Mode::ReadWrite) {
      outbox->db_->Execute("PRAGMA synchronous = NORMAL");
      std::string ignored;  // a locked database gets its table with the first append
      outbox->EnsureTable(ignored);
    }
    return outbox;
  } catch (const SqliteError& e) {
    error = file.string() + ": not a readable database (" + e.what() + ")";
    return nullptr;
  }
}

SqliteEventOutbox::SqliteEventOutbox(std::unique_ptr<SqliteConnection> db,
                                     std::filesystem::path file, long long keep)
    : db_(std::move(db)), file_(std::move(file)), keep_(keep) {}

SqliteEventOutbox::~SqliteEventOutbox() = default;

bool SqliteEventOutbox::EnsureTable(std::string& error) {
  // insert_ doubles as the mark that setup is done; while it is null, each call tries again.
  if (insert_) return true;
  try {
    db_->Execute(kCreate);
    // SQLite compiles a statement against the existing schema, so the table must come first.
    insert_ = db_->Prepare(kInsert);
    trim_ = db_->Prepare(kTrim);
    return true;
  } catch (const SqliteError& e) {
    error = file_.string() + ": cannot make the outbox table (" + e.what() + ")";
    return false;
  }
}

bool SqliteEventOutbox::Append(const sdk::OutboxEvent& event, std::string& error) {
  if (!EnsureTable(error)) return false;
  try {
    insert_->Reset()
        .BindText(1, event.name)
        .BindText(2, Payload(event.values))
        .BindDouble(3, event.gameTime)
        .BindText(4, event.localTime)
        .Run();
  } catch (const SqliteError& e) {
    insert_->Reset();
    error = file_.string() + ": cannot store the event (" + e.what() + ")";
    return false;
  }
  // Trimming has its own try block: reporting failure here would make the caller offer an already
  // stored event again, and it would be stored twice.
  try {
    // With keep_ at 3 and a last seq of 10, rows up to 7 go and 8, 9 and 10 stay.
    trim_->Reset().BindInteger(1, keep_).Run();
  } catch (const SqliteError&) {
    trim_->Reset();  // stored; the old events go with a later append
  }
  return true;
}

bool SqliteEventOutbox::ReadAll(std::vector<sdk::OutboxEvent>& events, std::string& error) const {
  try {
    // A read-only outbox never creates the table, and preparing the select without it would fail.
    if (db_->QueryInteger(kHasTable) == 0) return true;  // nothing was ever sent
    auto select = db_->Prepare(kSelect);
    while (select->Step()) {
      sdk::OutboxEvent event;
      event.name = select->Text(1);
      // A bad payload does not stop the reading: the event is still returned, so a true result can
      // come with text in error.
      if (!ReadPayload(select->Text(2), event.values))
        error += "event " + std::to_string(select->Integer(0)) +
                 ": its map is not a JSON object (shown empty); ";
      event.gameTime = select->Double(3);
      event.localTime = select->Text(4);
      events.push_back(std::move(event));
    }
    return true;
  } catch (const SqliteError& e) {
    error = file_.string() + ": cannot read the outbox (" + e.what() + ")";
    return false;
  }
}

}  // namespace backend
