#include "app/SaveCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "core/StatisticsStore.h"
#include "platform/backend/DataDirLock.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/ReplaceFile.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/BoundedRead.h"
#include "platform/engine/Json.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using backend::SqliteSettingsStore;
using engine::JsonValue;
using Value = engine::SettingsStore::Value;

void EnsureJsonCodec() {
  if (!engine::Json::HasCodec()) backend::InstallJsonCodec();
}

// Reading tools leave a data directory without a store as they found it.
bool HasStore(const std::string& dataDir) {
  std::error_code ignored;
  return fs::exists(fs::path(dataDir) / SqliteSettingsStore::kFileName, ignored);
}

std::string Quoted(std::string_view text) {
  // Appended piece by piece: g++ 12 at -O3 sees a false overlap in "\"" + text + "\"".
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// The store, or nothing after telling err why it cannot be opened. A moved-aside file is
// reported on err by the store itself.
std::unique_ptr<SqliteSettingsStore> OpenStore(const std::string& dataDir, std::ostream& err) {
  try {
    return SqliteSettingsStore::Open(dataDir, err).store;
  } catch (const backend::StoreError& e) {
    err << e.what() << '\n';
    return nullptr;
  }
}

// The data directory's lock for a command that writes the store, or nothing after telling err
// that a game is playing on it (the game would save over what the command writes).
std::unique_ptr<backend::DataDirLock> LockForWriting(const std::string& dataDir,
                                                     std::ostream& err) {
  std::string busy;
  std::unique_ptr<backend::DataDirLock> lock = backend::DataDirLock::Take(dataDir, busy);
  if (!lock) err << "nothing was written: " << busy << '\n';
  return lock;
}

int FlushOrReport(SqliteSettingsStore& store, std::ostream& err) {
  std::string error;
  if (store.TryFlush(error)) return kExitOk;
  err << "cannot write " << store.FilePath().string() << ": " << error << '\n';
  return kExitStoreFailed;
}

// --- values as JSON ----------------------------------------------------------------------

JsonValue ToJson(const Value& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return JsonValue::String(*text);
  return JsonValue::Float(std::get<float>(value));
}

// A float's text for people: 15.0, 0.1, nan, inf.
std::string FloatText(float value) {
  if (std::isfinite(value)) return engine::Json::Print(JsonValue::Float(value));
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("nan");
}

std::string ExportText(const std::vector<std::pair<std::string, Value>>& keys) {
  JsonValue::Object members;
  for (const auto& [key, value] : keys) members.emplace_back(key, ToJson(value));
  return engine::Json::Print(JsonValue::MakeObject(std::move(members)), 2) + "\n";
}

// The keys of an export file, or nothing after telling err what is wrong with it.
std::optional<std::vector<std::pair<std::string, Value>>> ReadExport(const std::string& file,
                                                                     const std::string& text,
                                                                     std::ostream& err) {
  std::string error;
  const std::optional<JsonValue> json = engine::Json::Parse(text, error);
  if (!json) {
    err << file << ": not valid JSON: " << error << '\n';
    return std::nullopt;
  }
  if (!json->IsObject()) {
    err << file << ": expected one JSON object of keys and values, found "
        << JsonValue::TypeName(json->GetType()) << '\n';
    return std::nullopt;
  }
  std::vector<std::pair<std::string, Value>> keys;
  for (const auto& [key, value] : json->AsObject()) {
    if (value.IsString()) {
      keys.emplace_back(key, value.AsString());
    } else if (value.IsNumber() && std::isfinite(static_cast<float>(value.AsDouble()))) {
      keys.emplace_back(key, static_cast<float>(value.AsDouble()));
    } else if (value.IsNumber()) {
      err << file << ": key " << Quoted(key) << ": " << value.AsDouble()
          << " is too large for a float\n";
      return std::nullopt;
    } else {
      err << file << ": key " << Quoted(key) << " holds " << JsonValue::TypeName(value.GetType())
          << "; values must be strings or numbers\n";
      return std::nullopt;
    }
  }
  return keys;
}

// --- files -------------------------------------------------------------------------------

// At most a few megabytes: an export is a few kilobytes, and /dev/zero is not one.
std::optional<std::string> ReadWholeFile(const std::string& file, std::ostream& err) {
  std::string error;
  std::optional<std::string> bytes =
      file == "-" ? engine::ReadBounded(std::cin, engine::kMaxInputBytes, error)
                  : engine::ReadFileBounded(file, engine::kMaxInputBytes, error);
  if (!bytes) err << "cannot read " << file << ": " << error << '\n';
  return bytes;
}

// A failed export leaves an old file as it was (see backend::ReplaceFile).
bool WriteWholeFile(const std::string& file, const std::string& text, std::ostream& err) {
  std::string error;
  if (backend::ReplaceFile(file, text, error)) return true;
  err << error << '\n';
  return false;
}

// --- the saved games in an import ---------------------------------------------------------

using Keys = std::vector<std::pair<std::string, Value>>;

const Value* FindKey(const Keys& keys, const std::string& key) {
  for (const auto& [name, value] : keys)
    if (name == key) return &value;
  return nullptr;
}

using TextCheck = bool (*)(const std::string&, const std::optional<std::string>&, std::string&);

// The text under key in the file reads as a start would read it (its checksum under
// checkKey, when the file has one, included); otherwise err names the key and the reason.
bool ImportedTextLoads(const std::string& file, const Keys& keys, const std::string& key,
                       const std::string& checkKey, TextCheck readable, const char* what,
                       std::ostream& err) {
  const Value* stored = FindKey(keys, key);
  if (!stored) return true;
  const std::string* text = std::get_if<std::string>(stored);
  std::optional<std::string> checksum;
  if (const Value* check = FindKey(keys, checkKey))
    if (const std::string* checkText = std::get_if<std::string>(check)) checksum = *checkText;
  std::string error = "it is a number, not a text";
  if (text && readable(*text, checksum, error)) return true;
  err << file << ": key " << Quoted(key) << ": " << what << " would not load: " << error
      << "; nothing was imported\n";
  return false;
}

// Every saved game and every scene's statistics the file holds read as a start would read
// them.
bool ImportedGamesLoad(const std::string& file, const Keys& keys, std::ostream& err) {
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) {
    if (!ImportedTextLoads(file, keys, SaveKeys::Data(scene), SaveKeys::Check(scene),
                           &SaveBackups::Readable, "the saved game", err) ||
        !ImportedTextLoads(file, keys, StatisticsStore::Key(scene),
                           StatisticsStore::CheckKey(scene), &StatisticsStore::Readable,
                           "the statistics", err))
      return false;
  }
  return true;
}

// The games the import replaces become backups first; each imported game, and each scene's
// imported statistics, gets the checksum of its text (a file from an older version has none).
void KeepReplacedGames(SqliteSettingsStore& store, const Keys& keys) {
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) {
    if (const Value* statistics = FindKey(keys, StatisticsStore::Key(scene)))
      store.SetString(StatisticsStore::CheckKey(scene),
                      SaveChecksum::Of(std::get<std::string>(*statistics)));
    const Value* record = FindKey(keys, SaveKeys::Data(scene));
    if (!record) continue;
    SaveBackups::KeepCurrent(store, scene);
    store.SetString(SaveKeys::Check(scene), SaveChecksum::Of(std::get<std::string>(*record)));
  }
}

// The file's own replaced slot of a scene whose game it replaces would write over the game
// just kept there.
bool OverwritesAReplacedGame(const std::string& key, const Keys& keys) {
  for (SceneType scene : {SceneType::ONE, SceneType::TWO})
    if (key == SaveKeys::Backup(scene, SaveBackups::kReplaced) &&
        FindKey(keys, SaveKeys::Data(scene)))
      return true;
  return false;
}

// A record written by hand gets its checksum with it: the game reads what was set instead of
// taking it for damage.
void KeepChecksumInStep(SqliteSettingsStore& store, const std::string& key,
                        const std::string& value) {
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) {
    if (key == SaveKeys::Data(scene))
      store.SetString(SaveKeys::Check(scene), SaveChecksum::Of(value));
    if (key == StatisticsStore::Key(scene))
      store.SetString(StatisticsStore::CheckKey(scene), SaveChecksum::Of(value));
  }
}

// --- numbers -----------------------------------------------------------------------------

enum class NumberText { NotANumber, Float, TooLarge };

// Whether the whole text is a decimal number, and which float it is. "inf" and "nan" are
// words here, and so is anything with spaces around it.
NumberText ParseFloatText(std::string_view text, float& value) {
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.starts_with('-'))) return NumberText::NotANumber;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (stop != end || ec == std::errc::invalid_argument) return NumberText::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberText::TooLarge;
  return std::isfinite(value) ? NumberText::Float : NumberText::NotANumber;
}

}  // namespace

// --- commands ----------------------------------------------------------------------------

int ExportSave(const std::string& dataDir, const std::string& file, std::ostream& out,
               std::ostream& err) {
  EnsureJsonCodec();
  std::vector<std::pair<std::string, Value>> keys;
  if (HasStore(dataDir)) {
    auto store = OpenStore(dataDir, err);
    if (!store) return kExitStoreFailed;
    keys = store->All();
  }
  const std::string text = ExportText(keys);
  if (file == "-") {
    out << text;
    return kExitOk;
  }
  if (!WriteWholeFile(file, text, err)) return kExitBadInput;
  out << "exported " << keys.size() << " keys from "
      << (fs::path(dataDir) / SqliteSettingsStore::kFileName).string() << " to " << file << '\n';
  return kExitOk;
}

int ImportSave(const std::string& dataDir, const std::string& file, std::ostream& out,
               std::ostream& err) {
  EnsureJsonCodec();
  const std::optional<std::string> text = ReadWholeFile(file, err);
  if (!text) return kExitBadInput;
  const auto keys = ReadExport(file, *text, err);
  if (!keys || !ImportedGamesLoad(file, *keys, err)) return kExitBadInput;

  const auto lock = LockForWriting(dataDir, err);
  if (!lock) return kExitStoreFailed;
  auto store = OpenStore(dataDir, err);
  if (!store) return kExitStoreFailed;
  KeepReplacedGames(*store, *keys);
  for (const auto& [key, value] : *keys) {
    if (OverwritesAReplacedGame(key, *keys)) continue;
    if (const std::string* string = std::get_if<std::string>(&value))
      store->SetString(key, *string);
    else
      store->SetFloat(key, std::get<float>(value));
  }
  if (const int status = FlushOrReport(*store, err); status != kExitOk) return status;
  out << "imported " << keys->size() << " keys from " << file << " into "
      << store->FilePath().string() << '\n';
  return kExitOk;
}

int SettingsGet(const std::string& dataDir, const std::string& key, std::ostream& out,
                std::ostream& err) {
  EnsureJsonCodec();
  std::optional<Value> value;
  if (HasStore(dataDir)) {
    auto store = OpenStore(dataDir, err);
    if (!store) return kExitStoreFailed;
    value = store->Find(key);
  }
  if (!value) {
    err << "no key " << Quoted(key) << " in "
        << (fs::path(dataDir) / SqliteSettingsStore::kFileName).string() << '\n';
    return kExitKeyAbsent;
  }
  if (const std::string* text = std::get_if<std::string>(&*value))
    out << *text << '\n';
  else
    out << FloatText(std::get<float>(*value)) << '\n';
  return kExitOk;
}

int SettingsSet(const std::string& dataDir, const std::string& key, const std::string& value,
                std::ostream& out, std::ostream& err) {
  EnsureJsonCodec();
  float number = 0.0f;
  const NumberText kind = ParseFloatText(value, number);
  if (kind == NumberText::TooLarge) {
    err << "key " << Quoted(key) << ": " << value << " is out of range for a float\n";
    return kExitBadInput;
  }
  const auto lock = LockForWriting(dataDir, err);
  if (!lock) return kExitStoreFailed;
  auto store = OpenStore(dataDir, err);
  if (!store) return kExitStoreFailed;
  if (kind == NumberText::Float)
    store->SetFloat(key, number);
  else
    store->SetString(key, value);
  KeepChecksumInStep(*store, key, value);
  if (const int status = FlushOrReport(*store, err); status != kExitOk) return status;
  out << "set " << Quoted(key) << " to "
      << (kind == NumberText::Float ? "the float " + FloatText(number) : "a string") << " in "
      << store->FilePath().string() << '\n';
  return kExitOk;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "quietacres").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "quietacres").string();
  return "quietacres-data";
}

}  // namespace app
