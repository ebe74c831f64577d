#include "core/SaveBackups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/JSONTool.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "platform/engine/LocalClock.h"
#include "platform/engine/SettingsStore.h"

namespace {

constexpr std::string_view kHeader = "quietacres-backup 1";
constexpr double kHour = 3600.0;
constexpr std::int64_t kDay = 86400;
// Enough digits for any float to read back as itself.
constexpr std::ptrdiff_t kPlayTimeDigits = std::numeric_limits<float>::max_digits10;

// The play time's shortest text with zeros after it up to nine digits ("2041.5" is written
// "2041.50000", "0" "0.00000000"): read back it is the same float, and its length stays the
// same from one save to the next. The recent slot then keeps the record's length, and SQLite
// writes over its row in place instead of freeing its overflow page and taking one again,
// which writes the free list and the file's first page besides. A text in exponent form (a
// value past the fixed form's nine digits) is left as it is.
std::string FloatText(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return "0";
  std::string out(text, end);
  if (out.find_first_not_of("-.0123456789") != std::string::npos) return out;
  const auto digits =
      std::count_if(out.begin(), out.end(), [](char c) { return c != '-' && c != '.'; });
  if (digits >= kPlayTimeDigits) return out;
  if (out.find('.') == std::string::npos) out += '.';
  out.append(static_cast<std::size_t>(kPlayTimeDigits - digits), '0');
  return out;
}

long long HourOf(float playTime) {
  return std::isfinite(playTime) ? static_cast<long long>(std::floor(playTime / kHour)) : 0;
}

std::string HourSlot(float playTime) {
  return "hour." + std::to_string(HourOf(playTime) % SaveBackups::kHourSlots);
}

std::string DaySlot(std::string_view savedAt) {
  const std::optional<engine::LocalDateTime> when = engine::LocalDateTime::Parse(savedAt);
  const std::int64_t day = when ? when->ToEpochSeconds() / kDay : 0;
  return "day." + std::to_string(((day % SaveBackups::kDaySlots) + SaveBackups::kDaySlots) %
                                 SaveBackups::kDaySlots);
}

// Cuts the next line off text; false when there is none.
bool TakeLine(std::string_view& text, std::string_view& line) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;
  line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

SaveBackups::Backup Parse(std::string key, std::string_view text) {
  SaveBackups::Backup backup;
  backup.key = std::move(key);
  std::string_view header, check, savedAt, playTime;
  if (!TakeLine(text, header) || header != kHeader || !TakeLine(text, check) ||
      !TakeLine(text, savedAt) || !TakeLine(text, playTime)) {
    backup.problem = "not a backup this game wrote";
    return backup;
  }
  backup.savedAt = savedAt;
  std::from_chars(playTime.data(), playTime.data() + playTime.size(), backup.playTime);
  backup.record = text;
  if (!SaveChecksum::Matches(text, check)) {
    backup.problem = "it does not match its checksum";
    return backup;
  }
  std::string error;
  if (!JSONTool::FromText(backup.record, error)) {
    backup.problem = error;
    return backup;
  }
  backup.intact = true;
  return backup;
}

// The key of a slot, in a buffer kept from save to save (a save names two or three slots).
const std::string& SlotKey(SceneType scene, std::string_view slot) {
  static std::string key;
  key.assign(SaveKeys::BackupPrefix(scene)).append(slot);
  return key;
}

// Stores record, whose checksum is given, in one slot.
void KeepChecked(engine::SettingsStore& store, SceneType scene, std::string_view slot,
                 std::string_view record, std::string_view checksum, std::string_view savedAt,
                 float playTime) {
  // Kept from save to save: the record is written again and again at about the same length.
  static std::string text;
  text.assign(kHeader);
  text += '\n';
  text += checksum;
  text += '\n';
  text.append(savedAt);
  text += '\n';
  text += FloatText(playTime);
  text += '\n';
  text.append(record);
  store.SetString(SlotKey(scene, slot), text);
}

}  // namespace

void SaveBackups::Keep(engine::SettingsStore& store, SceneType scene, std::string_view slot,
                       std::string_view record, std::string_view savedAt, float playTime) {
  KeepChecked(store, scene, slot, record, SaveChecksum::Compute(record).View(), savedAt, playTime);
}

void SaveBackups::KeepOnSave(engine::SettingsStore& store, SceneType scene, std::string_view record,
                             std::string_view checksum, std::string_view savedAt,
                             float previousPlayTime, float playTime,
                             std::string_view previousSavedAt) {
  KeepChecked(store, scene, kRecent, record, checksum, savedAt, playTime);
  const std::string hour = HourSlot(playTime);
  if (HourOf(previousPlayTime) != HourOf(playTime) || !store.HasKey(SlotKey(scene, hour)))
    KeepChecked(store, scene, hour, record, checksum, savedAt, playTime);
  const std::string day = DaySlot(savedAt);
  if (previousSavedAt.substr(0, 10) != savedAt.substr(0, 10) || !store.HasKey(SlotKey(scene, day)))
    KeepChecked(store, scene, day, record, checksum, savedAt, playTime);
}

std::vector<SaveBackups::Backup> SaveBackups::List(const engine::SettingsStore& store,
                                                   SceneType scene) {
  const std::string prefix = SaveKeys::BackupPrefix(scene);
  std::vector<Backup> backups;
  for (const auto& [key, value] : store.All()) {
    const std::string* text = std::get_if<std::string>(&value);
    if (text && key.starts_with(prefix)) backups.push_back(Parse(key, *text));
  }
  const std::string recent = SaveKeys::Backup(scene, kRecent);
  std::stable_sort(backups.begin(), backups.end(), [&recent](const Backup& a, const Backup& b) {
    if (a.playTime != b.playTime) return a.playTime > b.playTime;
    return a.key == recent && b.key != recent;
  });
  return backups;
}

std::optional<SaveBackups::Backup> SaveBackups::NewestIntact(const engine::SettingsStore& store,
                                                             SceneType scene) {
  // The game a player replaced on purpose only comes back when asked for by name.
  const std::string replaced = SaveKeys::Backup(scene, kReplaced);
  for (Backup& backup : List(store, scene))
    if (backup.intact && backup.key != replaced) return std::move(backup);
  return std::nullopt;
}

bool SaveBackups::Readable(const std::string& record, const std::optional<std::string>& checksum,
                           std::string& error) {
  if (checksum && !SaveChecksum::Matches(record, *checksum)) {
    error = "it does not match its checksum";
    return false;
  }
  return JSONTool::FromText(record, error).has_value();
}

void SaveBackups::KeepCurrent(engine::SettingsStore& store, SceneType scene) {
  const std::string key = SaveKeys::Data(scene);
  if (!store.HasKey(key)) return;
  const std::string record = store.GetString(key);
  const std::string checkKey = SaveKeys::Check(scene);
  std::optional<std::string> checksum;
  if (store.HasKey(checkKey)) checksum = store.GetString(checkKey);
  std::string error;
  if (Readable(record, checksum, error))
    Keep(store, scene, kReplaced, record, store.GetString(SaveKeys::Time(scene)),
         store.GetFloat(SaveKeys::GameTime(scene)));
  else
    KeepUnreadable(store, scene, record);
}

std::string SaveBackups::KeepUnreadable(engine::SettingsStore& store, SceneType scene,
                                        const std::string& text) {
  return KeepUnreadableAt(store, SaveKeys::Data(scene), text);
}

std::string SaveBackups::KeepUnreadableAt(engine::SettingsStore& store, const std::string& key,
                                          const std::string& text) {
  int n = 1;
  for (; store.HasKey(SaveKeys::BrokenCopyOf(key, n)); ++n)
    if (store.GetString(SaveKeys::BrokenCopyOf(key, n)) == text) break;
  std::string copy = SaveKeys::BrokenCopyOf(key, n);
  store.SetString(copy, text);
  return copy;
}

std::optional<SceneType> SaveBackups::SceneOf(std::string_view key) {
  // "Newdata.backup." does not start with "data.backup.", so the order does not matter.
  for (SceneType scene : {SceneType::ONE, SceneType::TWO})
    if (key.starts_with(SaveKeys::BackupPrefix(scene))) return scene;
  return std::nullopt;
}

std::optional<SaveBackups::Backup> SaveBackups::Find(const engine::SettingsStore& store,
                                                     std::string_view key) {
  if (!SceneOf(key) || !store.HasKey(key)) return std::nullopt;
  return Parse(std::string(key), store.GetString(key));
}
