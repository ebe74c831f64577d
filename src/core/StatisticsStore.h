#pragma once
// A scene's statistics in the settings store, beside its record and written in the same flush
// by every save: the text under "Statistics" (scene TWO: "NewStatistics"), its checksum under
// "Statistics.check" and a second copy under "Statistics.backup". The text is one JSON object:
//   {"earned":1234.5,"spent":700,"coffinsLaid":12,"burials":5,"cremations":2,
//    "familiesServed":1,"missionsClaimed":3,"bestPerMinute":480}
// Money is finite and within 0..1e30, counts are whole and within 0..2^52; a member missing
// (a store from an older game) counts zero, and so does a store without statistics at all.
// A text that is damaged (its checksum, its JSON, a value out of bounds) gives way to the
// second copy; when that is damaged too, the text is kept under "Statistics.unreadable"
// (".2", ".3"...: never overwritten) and the statistics start again from zero.
#include <optional>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "core/GameStatistics.h"

namespace engine {
class SettingsStore;
}

class StatisticsStore {
 public:
  static const std::string& Key(SceneType scene);
  static const std::string& CheckKey(SceneType scene);
  static const std::string& BackupKey(SceneType scene);

  struct Stored {
    StatisticsCounts counts;
    // Empty, or what was wrong with the stored text and what became of it (for the log).
    std::string problem;
    bool damaged = false;  // the stored text could not be read, nor its copy
  };

  // The scene's statistics as the store holds them; changes nothing.
  static Stored Read(const engine::SettingsStore& store, SceneType scene);
  // The same at the start of a scene: a damaged text is kept under an unreadable-copy key
  // (not flushed here).
  static Stored Load(engine::SettingsStore& store, SceneType scene);
  // The three keys, for the save's flush (not flushed here).
  static void Write(engine::SettingsStore& store, SceneType scene, const StatisticsCounts& counts);

  // The stored text of counts. The string is kept for the run: a save allocates nothing
  // once it has grown.
  static const std::string& Text(const StatisticsCounts& counts);
  // The counts of a stored text, or nothing with the reason in error.
  static std::optional<StatisticsCounts> FromText(std::string_view text, std::string& error);
  // Whether text reads, with its checksum when one is given (a file to import).
  static bool Readable(const std::string& text, const std::optional<std::string>& checksum,
                       std::string& error);
};
