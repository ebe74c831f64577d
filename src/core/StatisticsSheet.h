#pragma once
// The statistics of both scenes and of the two together, as the statistics page, the
// `quietacres stats` command and the state dump show them: each scene's counts with its play
// time, and the total (sums; the best income in a minute is the better of the two scenes').
#include <array>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/GameStatistics.h"

namespace engine {
class SettingsStore;
}
class GameManager;

class StatisticsSheet {
 public:
  struct Column {
    StatisticsCounts counts;
    double playSeconds = 0.0;
  };
  // One line of the page: the string-table key of its label, its English label, and the
  // values of scene ONE, scene TWO and the total as shown.
  struct Row {
    const char* key;
    const char* label;
    std::array<std::string, 3> values;
  };

  // Both scenes as stored; problems gets a line for each scene whose statistics are damaged
  // (and so count zero here).
  static StatisticsSheet FromStore(const engine::SettingsStore& store,
                                   std::vector<std::string>* problems = nullptr);
  // The same, with the scene being played as it stands now: its live counts, and its play
  // time including the time since its last save.
  static StatisticsSheet Live(const engine::SettingsStore& store, const GameManager& gm);

  const Column& Scene(SceneType scene) const { return scenes_[Index(scene)]; }
  Column Total() const;
  std::vector<Row> Rows() const;

  // "1:02:03"; "12,345" (money rounded to whole coins).
  static std::string PlayTimeText(double seconds);
  static std::string NumberText(double value);

 private:
  static std::size_t Index(SceneType scene) { return scene == SceneType::TWO ? 1 : 0; }
  std::array<Column, 2> scenes_;
};
