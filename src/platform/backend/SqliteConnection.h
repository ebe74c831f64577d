#pragma once
// A thin owner of one SQLite connection and its prepared statements, for the settings store.
// Every failure becomes a SqliteError carrying SQLite's primary result code, so that callers
// can tell "this file is not a database" (NOTADB, CORRUPT) from "the disk or the lock said no"
// (IOERR, BUSY, CANTOPEN, READONLY...). Values go in through bound parameters only.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // SQLite's primary result code (SQLITE_NOTADB, SQLITE_CORRUPT, SQLITE_BUSY...).
  int Code() const { return code_; }
  // The file is not a database, or its pages are damaged.
  bool MeansDamagedFile() const;

 private:
  int code_;
};

// One prepared statement; reset and rebound for every use.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Clears the bindings and rewinds, ready for the next use.
  SqliteStatement& Reset();
  // Parameters are numbered from 1.
  SqliteStatement& BindText(int index, std::string_view text);
  // Binds without a copy: text must stay unchanged until the statement has run and its
  // bindings are cleared or replaced.
  SqliteStatement& BindTextInPlace(int index, std::string_view text);
  SqliteStatement& ClearBindings();
  SqliteStatement& BindDouble(int index, double value);
  SqliteStatement& BindInteger(int index, long long value);
  SqliteStatement& BindNull(int index);
  // True while a row is ready; false once the statement is done.
  bool Step();
  // Steps a statement that returns no rows, to its end, and rewinds it.
  void Run();

  // Column values of the current row, numbered from 0.
  enum class ColumnType { Integer, Real, Text, Blob, Null };
  ColumnType TypeOf(int column) const;
  std::string Text(int column) const;
  double Double(int column) const;
  long long Integer(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection {
 public:
  enum class Mode {
    ReadOnly,   // looks without changing anything, not even the -wal and -shm files
    ReadWrite,  // the file must exist
    Create,     // read-write, creating the file when missing
  };
  SqliteConnection(const std::filesystem::path& file, Mode mode);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Runs statements without parameters (schema, pragmas, BEGIN/COMMIT).
  void Execute(std::string_view sql);
  // The first column of the first row of a query without parameters.
  long long QueryInteger(std::string_view sql);
  std::string QueryText(std::string_view sql);
  std::unique_ptr<SqliteStatement> Prepare(std::string_view sql);
  // Waits up to this long for another process's lock before failing with BUSY (milliseconds).
  void SetBusyTimeout(int milliseconds);
  // A transaction is open (BEGIN ran and neither COMMIT nor ROLLBACK has ended it).
  bool InTransaction() const;

  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Throws a SqliteError for a result code that is neither OK, ROW nor DONE.
void CheckSqlite(sqlite3* db, int resultCode, std::string_view doing);

}  // namespace backend
