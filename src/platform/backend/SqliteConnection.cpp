/*
 * Wraps SQLite's C calls so that handles are released by destructors and failures surface as
 * exceptions. A connection opens the file and hands its raw handle to the statements it prepares;
 * these are bound, stepped and read, then rewound for the next use. Result codes from opening,
 * preparing, binding, stepping and executing become a SqliteError, mostly through CheckSqlite,
 * which takes the message from the connection's latest error and so must run before another call
 * on that connection.
 */
#include "platform/backend/SqliteConnection.h"

#include <sqlite3.h>

#include "platform/backend/PrivateFiles.h"

namespace backend {

bool SqliteError::MeansDamagedFile() const {
  return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT;
}

void CheckSqlite(sqlite3* db, int resultCode, std::string_view doing) {
  if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
  std::string message(doing);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
  // The low byte is the primary code. An extended code such as 267 (11 + 256) becomes 11,
  // SQLITE_CORRUPT, which is what MeansDamagedFile compares against.
  throw SqliteError(resultCode & 0xff, message);
}

// --- statement ---------------------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // When this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so
  // nothing leaks. The null last argument drops the tail: only the first statement in sql is
  // compiled.
  CheckSqlite(db_,
              sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr),
              "preparing a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::Reset() {
  // reset reports the error of the previous step again; that one was already thrown.
  sqlite3_reset(stmt_);
  // A rewind alone keeps the bound values, so they are cleared separately.
  sqlite3_clear_bindings(stmt_);
  return *this;
}

namespace {
void BindTextAs(sqlite3* db, sqlite3_stmt* stmt, int index, std::string_view text,
                sqlite3_destructor_type lifetime) {
  CheckSqlite(db,
              sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), lifetime),
              "binding a text value");
}
}  // namespace

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text before the call returns, so the caller's buffer
  // may go away at once.
  BindTextAs(db_, stmt_, index, text, SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindTextInPlace(int index, std::string_view text) {
  BindTextAs(db_, stmt_, index, text, SQLITE_STATIC);
  return *this;
}

SqliteStatement& SqliteStatement::ClearBindings() {
  sqlite3_clear_bindings(stmt_);
  return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
  CheckSqlite(db_, sqlite3_bind_double(stmt_, index, value), "binding a real value");
  return *this;
}

SqliteStatement& SqliteStatement::BindInteger(int index, long long value) {
  CheckSqlite(db_, sqlite3_bind_int64(stmt_, index, value), "binding an integer value");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  CheckSqlite(db_, sqlite3_bind_null(stmt_, index), "binding a null value");
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  CheckSqlite(db_, rc, "running a statement");
  return rc == SQLITE_ROW;
}

void SqliteStatement::Run() {
  while (Step()) {
  }
  // Bindings survive this rewind, so text bound in place is still referred to until ClearBindings,
  // Reset or a new binding.
  sqlite3_reset(stmt_);
}

SqliteStatement::ColumnType SqliteStatement::TypeOf(int column) const {
  // Ask for the type before reading the value: after a conversion, such as Text on an integer
  // column, SQLite no longer defines what this returns.
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Real;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
  }
}

std::string SqliteStatement::Text(int column) const {
  // Ask for the text before its length: the length is of the converted value.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  const int bytes = sqlite3_column_bytes(stmt_, column);
  // A NULL column gives a null pointer and comes back as an empty string; TypeOf tells the two
  // apart.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

double SqliteStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

long long SqliteStatement::Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

// --- connection --------------------------------------------------------------------------

namespace {

int OpenFlags(SqliteConnection::Mode mode) {
  switch (mode) {
    case SqliteConnection::Mode::ReadOnly: return SQLITE_OPEN_READONLY;
    case SqliteConnection::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case SqliteConnection::Mode::Create: break;
  }
  return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Mode mode) {
  if (mode == Mode::Create) CreatePrivateFile(file);  // SQLite would make it 0644
  // NOMUTEX leaves out SQLite's lock on the connection, so it and its statements may be used by
  // only one thread at a time.
  const int flags = OpenFlags(mode) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The handle exists even on failure (unless out of memory) and carries the message.
    std::string message =
        "opening " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // A throwing constructor gets no destructor call, so the handle is closed by hand, after its
    // message has been copied out.
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(rc & 0xff, message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

// close_v2 also closes once any statement still alive is finalized.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::Execute(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not promise. The SQL also serves as
  // the start of the error message.
  const std::string text(sql);
  CheckSqlite(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr), text);
}

long long SqliteConnection::QueryInteger(std::string_view sql) {
  SqliteStatement statement(db_, sql);
  // No row gives 0, just as a stored 0 or NULL does.
  return statement.Step() ? statement.Integer(0) : 0;
}

std::string SqliteConnection::QueryText(std::string_view sql) {
  SqliteStatement statement(db_, sql);
  return statement.Step() ? statement.Text(0) : std::string();
}

std::unique_ptr<SqliteStatement> SqliteConnection::Prepare(std::string_view sql) {
  // The statement keeps the raw handle and must not be run once the connection is gone, though it
  // may still be destroyed then.
  return std::make_unique<SqliteStatement>(db_, sql);
}

// Autocommit is off only inside a transaction. SQLite may roll one back itself after some errors,
// such as a full disk, and this then returns false.
bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void SqliteConnection::SetBusyTimeout(int milliseconds) {
  CheckSqlite(db_, sqlite3_busy_timeout(db_, milliseconds), "setting the busy timeout");
}

}  // namespace backend
