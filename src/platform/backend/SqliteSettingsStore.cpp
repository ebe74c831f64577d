#include "platform/backend/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/backend/PrivateFiles.h"
#include "platform/backend/QuarantineFile.h"
#include "platform/backend/SqliteConnection.h"

namespace backend {

namespace fs = std::filesystem;

namespace {

// Another process (the command line beside a running game) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 5000;

// The file opened but is not a settings store we can read; the text says why.
// damaged: the file is ours but hurt, so what can still be read of it is worth keeping (a
// file of a newer version or of something else is left to its owner).
class UnreadableFile : public std::runtime_error {
 public:
  explicit UnreadableFile(const std::string& what, bool isDamaged = false)
      : std::runtime_error(what), damaged(isDamaged) {}
  bool damaged;
};

// SQLite's answers that say "this file's content is the problem", not the disk or a lock.
bool MeansUnreadableContent(const SqliteError& e) {
  return e.MeansDamagedFile() || e.Code() == SQLITE_ERROR;
}

void EnsureDirectory(const fs::path& dir) {
  std::error_code error;
  CreatePrivateDirectory(dir, error);
  if (error || !fs::is_directory(dir))
    throw StoreError("cannot create the data directory " + dir.string() + ": " +
                     (error ? error.message() : "a file of that name is in the way"));
}

// Looks at an existing file through a read-only connection: a writer closing on a damaged
// file would checkpoint into it and delete its -wal, and those must be moved aside as found.
void CheckReadable(const fs::path& file) {
  SqliteConnection db(file, SqliteConnection::Mode::ReadOnly);
  db.SetBusyTimeout(kBusyTimeoutMs);
  // Garbage bytes fail here already, with "file is not a database".
  const long long version = db.QueryInteger("PRAGMA user_version");
  if (version > SqliteSettingsStore::kSchemaVersion)
    throw UnreadableFile("it was written by a newer version of the game: schema version " +
                         std::to_string(version) + ", this game reads up to " +
                         std::to_string(SqliteSettingsStore::kSchemaVersion));
  if (version < 0)
    throw UnreadableFile("its schema version " + std::to_string(version) + " is not ours");
  const std::string check = db.QueryText("PRAGMA quick_check");
  if (check != "ok") throw UnreadableFile("damaged: " + check, true);
  const long long tables = db.QueryInteger("SELECT count(*) FROM sqlite_schema");
  const long long settingsTables = db.QueryInteger(
      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'");
  if (version == 0 && tables > 0)
    throw UnreadableFile("it is a database of something else (no schema version)");
  if (version > 0 && settingsTables == 0) throw UnreadableFile("it has no settings table");
}

// The double of a float's shortest decimal text, so 0.1f is stored as 0.1; the float itself
// when that double would not read back as the same float.
double StoredReal(float value) {
  char text[32];
  double stored = value;
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec == std::errc()) std::from_chars(text, end, stored);
  if (static_cast<float>(stored) != value) stored = value;
  return stored;
}

engine::SettingsStore::Value ReadValue(const SqliteStatement& row, int column) {
  using Type = SqliteStatement::ColumnType;
  switch (row.TypeOf(column)) {
    case Type::Text:
    case Type::Blob: return row.Text(column);
    case Type::Real: return static_cast<float>(row.Double(column));
    case Type::Integer: return static_cast<float>(row.Integer(column));
    case Type::Null: break;
  }
  // SQLite keeps a NaN as NULL.
  return std::numeric_limits<float>::quiet_NaN();
}

// A text is bound in place: the caller keeps it until the statement has run.
void BindValue(SqliteStatement& statement, int index, const engine::SettingsStore::Value& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) {
    statement.BindTextInPlace(index, *text);
    return;
  }
  const float real = std::get<float>(value);
  if (std::isnan(real))
    statement.BindNull(index);
  else
    statement.BindDouble(index, StoredReal(real));
}

// Reads every row it still can from a file that was moved aside into the fresh store, so that
// damage to a few pages does not take the saved games with it: the game's own checks (the
// record's checksum, its backups) then decide which of the texts are sound. Returns the rows
// read; a row that cannot be read ends the reading, keeping those before it.
// Copies the settings rows of file into copy through a read-only connection, counting them in
// rows; throws SqliteError at the first row it cannot read.
void CopyRows(const fs::path& file, engine::SettingsStore& copy, int& rows) {
  SqliteConnection db(file, SqliteConnection::Mode::ReadOnly);
  db.SetBusyTimeout(kBusyTimeoutMs);
  SqliteStatement select(db.Handle(), "SELECT key, value FROM settings");
  while (select.Step()) {
    const engine::SettingsStore::Value value = ReadValue(select, 1);
    if (const std::string* text = std::get_if<std::string>(&value))
      copy.SetString(select.Text(0), *text);
    else
      copy.SetFloat(select.Text(0), std::get<float>(value));
    ++rows;
  }
}

int SalvageRows(const fs::path& moved, engine::SettingsStore& fresh) {
  int rows = 0;
  try {
    CopyRows(moved, fresh, rows);
  } catch (const SqliteError&) {
    // Nothing more can be read from the damaged file.
  }
  if (rows > 0) fresh.Flush();
  return rows;
}

}  // namespace

// --- opening -----------------------------------------------------------------------------

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const fs::path& dataDir,
                                                          std::ostream& diagnostics) {
  EnsureDirectory(dataDir);
  const fs::path file = dataDir / kFileName;
  try {
    return {OpenFile(file, diagnostics), {}};
  } catch (const UnreadableFile& unreadable) {
    const fs::path moved = QuarantineFile(file, engine::MakeSystemClock()->Now());
    try {
      std::unique_ptr<SqliteSettingsStore> store = OpenFile(file, diagnostics);
      const int rows = unreadable.damaged ? SalvageRows(moved, *store) : 0;
      std::string warning = "settings store " + file.string() + " could not be read (" +
                            unreadable.what() + "); moved it to " + moved.string() +
                            " and started a fresh store with the " + std::to_string(rows) +
                            " keys that could still be read from it";
      diagnostics << warning << '\n';
      return {std::move(store), std::move(warning)};
    } catch (const UnreadableFile& fresh) {
      throw StoreError("cannot start a fresh settings store " + file.string() + ": " +
                       fresh.what());
    }
  }
}

void SqliteSettingsStore::ReadWithoutChanging(const fs::path& file, engine::SettingsStore& copy) {
  int rows = 0;
  try {
    CheckReadable(file);
    CopyRows(file, copy, rows);
  } catch (const UnreadableFile& e) {
    throw StoreError(file.string() + " cannot be read: " + e.what());
  } catch (const SqliteError& e) {
    throw StoreError(file.string() + " cannot be read: " + e.what());
  }
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenFile(const fs::path& file,
                                                                   std::ostream& diagnostics) {
  try {
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(file, diagnostics));
  } catch (const SqliteError& e) {
    if (MeansUnreadableContent(e)) throw UnreadableFile(e.what(), e.MeansDamagedFile());
    throw StoreError("cannot open the settings store " + file.string() + ": " + e.what());
  }
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, std::ostream& diagnostics)
    : file_(std::move(file)), diagnostics_(&diagnostics) {
  // Nothing is written before the file has shown that it is ours and not newer.
  std::error_code unknown;  // when even that cannot be told, opening says why
  if (fs::exists(file_, unknown)) CheckReadable(file_);
  db_ = std::make_unique<SqliteConnection>(file_, SqliteConnection::Mode::Create);
  db_->SetBusyTimeout(kBusyTimeoutMs);
  UseDurableJournal();
  Migrate(static_cast<int>(db_->QueryInteger("PRAGMA user_version")));
  LoadAll();
  PrepareStatements();
}

void SqliteSettingsStore::UseDurableJournal() {
  const std::string mode = db_->QueryText("PRAGMA journal_mode = WAL");
  if (mode != "wal")
    *diagnostics_ << "settings store " << file_.string() << ": write-ahead log unavailable, "
                  << "using the " << mode << " journal (still durable, slower)\n";
  db_->Execute("PRAGMA synchronous = FULL");
}

void SqliteSettingsStore::Migrate(int fromVersion) {
  if (fromVersion >= kSchemaVersion) return;
  db_->Execute("BEGIN IMMEDIATE");
  try {
    if (fromVersion < kSchemaSettingsTable)
      db_->Execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY) STRICT, WITHOUT ROWID");
    db_->Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    db_->Execute("COMMIT");
  } catch (...) {
    if (db_->InTransaction()) db_->Execute("ROLLBACK");
    throw;
  }
}

void SqliteSettingsStore::LoadAll() {
  SqliteStatement rows(db_->Handle(), "SELECT key, value FROM settings");
  while (rows.Step()) values_.insert_or_assign(rows.Text(0), ReadValue(rows, 1));
}

void SqliteSettingsStore::PrepareStatements() {
  begin_ = db_->Prepare("BEGIN IMMEDIATE");
  commit_ = db_->Prepare("COMMIT");
  // All of them now, so that no save allocates for a statement.
  std::string values = "(?, ?)";
  for (std::unique_ptr<SqliteStatement>& upsert : upserts_) {
    upsert = db_->Prepare("INSERT INTO settings(key, value) VALUES" + values +
                          " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    values += ", (?, ?)";
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (dirty_.empty()) return;
  // Nothing may leave a destructor: a flush or a line about it that throws (out of memory)
  // ends here, as a crash at this moment would.
  try {
    std::string error;
    if (!TryFlush(error))
      *diagnostics_ << "settings store " << file_.string() << ": changes lost on close: " << error
                    << '\n';
  } catch (...) {
  }
}

// --- reading and writing -----------------------------------------------------------------

bool SqliteSettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  return std::string(fallback);
}

void SqliteSettingsStore::CopyString(std::string_view key, std::string& out,
                                     std::string_view fallback) const {
  auto it = values_.find(key);
  const std::string* text = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  if (text)
    out.assign(*text);
  else
    out.assign(fallback);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const float* real = std::get_if<float>(&it->second)) return *real;
  return fallback;
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  // A text stored over a text is copied into the string already there (the saved record is
  // written again and again at about the same length).
  auto it = values_.find(key);
  if (it != values_.end())
    if (std::string* text = std::get_if<std::string>(&it->second)) {
      if (*text == value) return;
      text->assign(value);
      MarkDirty(*it);
      return;
    }
  Set(key, std::string(value));
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void SqliteSettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    // The same value again (NaN never compares equal, so it is always written) needs no write.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  MarkDirty(*it);
}

void SqliteSettingsStore::MarkDirty(Entry& entry) {
  auto at = std::lower_bound(dirty_.begin(), dirty_.end(), &entry,
                             [](const Entry* a, const Entry* b) { return a->first < b->first; });
  if (at == dirty_.end() || *at != &entry) dirty_.insert(at, &entry);
}

std::optional<engine::SettingsStore::Value> SqliteSettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::pair<std::string, engine::SettingsStore::Value>> SqliteSettingsStore::All() const {
  return {values_.begin(), values_.end()};
}

// --- flushing ----------------------------------------------------------------------------

bool SqliteSettingsStore::Flush() {
  std::string error;
  if (TryFlush(error)) return true;
  *diagnostics_ << "settings store " << file_.string() << ": flush failed, changes kept for "
                << "the next one: " << error << '\n';
  return false;
}

bool SqliteSettingsStore::TryFlush(std::string& error) {
  if (dirty_.empty()) return true;
  try {
    // One statement outside a transaction is a transaction of its own, committed when it
    // ends, with the same write lock and the same durable commit as BEGIN IMMEDIATE ... COMMIT.
    const bool oneStatement = dirty_.size() <= kRowsPerUpsert;
    if (!oneStatement) begin_->Reset().Run();
    WriteDirty();
    if (!oneStatement) commit_->Reset().Run();
  } catch (const SqliteError& e) {
    error = e.what();
    try {
      if (db_->InTransaction()) db_->Execute("ROLLBACK");
    } catch (const SqliteError&) {
      // SQLite rolls back on its own after the errors that leave no transaction to end.
    }
    return false;
  }
  dirty_.clear();
  return true;
}

void SqliteSettingsStore::WriteDirty() {
  for (std::size_t first = 0; first < dirty_.size(); first += kRowsPerUpsert) {
    const std::size_t rows = std::min(kRowsPerUpsert, dirty_.size() - first);
    SqliteStatement& upsert = upserts_[rows - 1]->Reset();
    for (std::size_t row = 0; row < rows; ++row) {
      // Bound in place: the keys and values stay put until the statement has run.
      const Entry& entry = *dirty_[first + row];
      const int key = static_cast<int>(2 * row + 1);
      upsert.BindTextInPlace(key, entry.first);
      BindValue(upsert, key + 1, entry.second);
    }
    upsert.Run();
    upsert.ClearBindings();
  }
}

}  // namespace backend
