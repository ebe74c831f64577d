#pragma once
// Rolling backups of a scene's saved record, kept in the same settings store and written in
// the same flush as the save they copy, so a backup is never newer or older than the store
// says. A record that is damaged or cannot be read is replaced by the newest intact backup.
//
// Slots (keys under "data.backup." in scene ONE, "Newdata.backup." in scene TWO):
//   recent     the record of the latest save (a second copy: a flipped bit in one of the
//              two leaves the other)
//   hour.0-9   the first save of each hour of play time, for the last 10 hours
//   day.0-6    the first save of each local day, for the last 7 days
//   replaced   the game that `save import` or `save restore` replaced
// At most 19 records per scene, each a few kilobytes: the store stays small.
//
// Each slot holds one text: the line "quietacres-backup 1", the record's checksum, the local
// time of the save, the play time in seconds, each on its own line, then the record's JSON.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"

namespace engine {
class SettingsStore;
}

class SaveBackups {
 public:
  static constexpr int kHourSlots = 10;
  static constexpr int kDaySlots = 7;
  static constexpr const char* kRecent = "recent";
  static constexpr const char* kReplaced = "replaced";

  struct Backup {
    std::string key;      // its settings key, the ID that `save restore` takes
    std::string savedAt;  // local time of the save it copies
    float playTime = 0.0f;
    std::string record;   // the record's JSON
    bool intact = false;  // its checksum matches and the record reads as a start would
    std::string problem;  // why it is not intact
  };

  // With a save of record (whose SaveChecksum is checksum) at savedAt, play time playTime: the
  // recent slot, and an hour or a day slot when this save is the first of its hour of play or
  // of its local day. previous* are the side keys of the save before (empty text, 0: none).
  // Nothing is flushed here.
  static void KeepOnSave(engine::SettingsStore& store, SceneType scene, std::string_view record,
                         std::string_view checksum, std::string_view savedAt,
                         float previousPlayTime, float playTime, std::string_view previousSavedAt);
  // Stores record in one slot.
  static void Keep(engine::SettingsStore& store, SceneType scene, std::string_view slot,
                   std::string_view record, std::string_view savedAt, float playTime);

  // Every backup of the scene, newest first (by play time; the recent slot first of equals).
  static std::vector<Backup> List(const engine::SettingsStore& store, SceneType scene);
  // The newest intact one, the replaced slot left out (a game replaced on purpose).
  static std::optional<Backup> NewestIntact(const engine::SettingsStore& store, SceneType scene);
  // Before something replaces the scene's record on purpose (an import, a restore): an intact
  // record goes to the replaced slot, any other text under a free unreadable-copy key.
  // Nothing is flushed here.
  static void KeepCurrent(engine::SettingsStore& store, SceneType scene);
  // Keeps text under the first free "data.unreadable", "data.unreadable.2"... key (or the one
  // that holds it already) and returns that key. Nothing is flushed here.
  static std::string KeepUnreadable(engine::SettingsStore& store, SceneType scene,
                                    const std::string& text);
  // The same for the text of any key: under key + ".unreadable", ".unreadable.2"...
  static std::string KeepUnreadableAt(engine::SettingsStore& store, const std::string& key,
                                      const std::string& text);
  // Whether record text is what a start reads into play: its stored checksum (when one is
  // stored) matches and the record reads; error says why not.
  static bool Readable(const std::string& record, const std::optional<std::string>& checksum,
                       std::string& error);

  // The backup under key in either scene, or nothing when key is no backup slot there.
  static std::optional<Backup> Find(const engine::SettingsStore& store, std::string_view key);
  // The scene a backup key belongs to.
  static std::optional<SceneType> SceneOf(std::string_view key);
};
