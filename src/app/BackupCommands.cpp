/*
 * Lists the backups of saved games in a data folder and puts a chosen one back in place. Both
 * commands go through OpenExisting, which opens a store only where its file already exists, and
 * both turn the outcome into an exit code. A restore checks the backup first, then sets the
 * current game aside, writes the record with its checksum, and reports success only after the
 * flush.
 */
#include "app/BackupCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/SaveCommands.h"
#include "core/JSONTool.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/engine/Json.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using backend::SqliteSettingsStore;

// Returns null both when there is no store file and when opening fails, which is why the callers
// test for the file themselves. The JSON codec is installed first if none is present, as reading
// the records depends on it.
std::unique_ptr<SqliteSettingsStore> OpenExisting(const std::string& dataDir, std::ostream& err) {
  if (!engine::Json::HasCodec()) backend::InstallJsonCodec();
  std::error_code ignored;
  if (!fs::exists(fs::path(dataDir) / SqliteSettingsStore::kFileName, ignored)) return nullptr;
  try {
    return SqliteSettingsStore::Open(dataDir, err).store;
  } catch (const backend::StoreError& e) {
    err << e.what() << '\n';
    return nullptr;
  }
}

// 3725.5 s -> "1:02:05".
std::string PlayTimeText(float seconds) {
  // A negative, infinite or NaN time is shown as 0:00:00; converting the last two to an integer
  // would be undefined.
  const long long whole =
      std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// A record that cannot be parsed gives "-", so a damaged backup still gets its row in the list.
std::string GoldText(const SaveBackups::Backup& backup) {
  std::string error;
  const std::optional<GameData> record = JSONTool::FromText(backup.record, error);
  if (!record) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(record->currencyData.gold));
  return text;
}

void ListScene(const SqliteSettingsStore& store, SceneType scene, std::ostream& out) {
  for (const SaveBackups::Backup& b : SaveBackups::List(store, scene)) {
    char line[160];
    // The fixed buffer cuts off an overlong row; the state is streamed separately so that a long
    // problem text comes through whole.
    std::snprintf(line, sizeof line, "%-26s %-19s %10s %12s  ", b.key.c_str(), b.savedAt.c_str(),
                  PlayTimeText(b.playTime).c_str(), GoldText(b).c_str());
    out << line << (b.intact ? "intact" : "damaged: " + b.problem) << '\n';
  }
}

}  // namespace

int ListBackups(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::error_code ignored;
  const bool exists = fs::exists(fs::path(dataDir) / SqliteSettingsStore::kFileName, ignored);
  auto store = OpenExisting(dataDir, err);
  // No store file simply means nothing to list, which is a success with no output; a file that
  // would not open is a failure.
  if (!store) return exists ? kExitStoreFailed : kExitOk;
  char header[160];
  std::snprintf(header, sizeof header, "%-26s %-19s %10s %12s  %s", "ID", "saved at", "play time",
                "gold", "state");
  out << header << '\n';
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) ListScene(*store, scene, out);
  return kExitOk;
}

int RestoreBackup(const std::string& dataDir, const std::string& id, std::ostream& out,
                  std::ostream& err) {
  std::error_code ignored;
  const bool exists = fs::exists(fs::path(dataDir) / SqliteSettingsStore::kFileName, ignored);
  auto store = OpenExisting(dataDir, err);
  if (!store) {
    if (!exists) err << "no saved games in " << dataDir << '\n';
    return exists ? kExitStoreFailed : kExitBadInput;
  }
  const std::optional<SaveBackups::Backup> backup = SaveBackups::Find(*store, id);
  if (!backup) {
    err << "no backup \"" << id << "\" in " << store->FilePath().string()
        << " (`quietacres save list` shows them)\n";
    return kExitBadInput;
  }
  // This test comes before the first write, so a refused restore leaves the store as it was.
  if (!backup->intact) {
    err << "backup \"" << id << "\" cannot be restored: " << backup->problem
        << "; nothing was changed\n";
    return kExitBadInput;
  }
  const SceneType scene = *SaveBackups::SceneOf(id);
  // The current game must be kept before the next line overwrites its key, or it would be lost.
  SaveBackups::KeepCurrent(*store, scene);
  store->SetString(SaveKeys::Data(scene), backup->record);
  // The checksum is taken from the very text just stored; record and checksum have to change
  // together to match.
  store->SetString(SaveKeys::Check(scene), SaveChecksum::Of(backup->record));
  std::string error;
  if (!store->TryFlush(error)) {
    err << "cannot write " << store->FilePath().string() << ": " << error << '\n';
    return kExitStoreFailed;
  }
  out << "restored the game saved at " << backup->savedAt << " from \"" << id << "\"; the game it "
      << "replaced is kept as \"" << SaveKeys::Backup(scene, SaveBackups::kReplaced) << "\"\n";
  return kExitOk;
}

}  // namespace app
