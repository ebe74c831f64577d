/*
 * Gathers both scenes' statistics into columns and turns them into the text rows that get shown.
 * FromStore fills the columns from the settings store; Live starts from that and overwrites the
 * column of the scene being played with the running game's figures. Total is worked out from the
 * two columns on request, and Rows formats all three side by side.
 */
#include "core/StatisticsSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/StatisticsStore.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/SettingsStore.h"

namespace {

// A missing, negative, infinite or NaN play time counts as zero, so one bad value cannot spoil the
// total.
double StoredPlayTime(const engine::SettingsStore& store, SceneType scene) {
  const float stored = store.GetFloat(SaveKeys::GameTime(scene), 0.0f);
  return std::isfinite(stored) && stored > 0.0f ? stored : 0.0;
}

template <class Field>
std::array<std::string, 3> ThreeTexts(const std::array<StatisticsSheet::Column, 2>& scenes,
                                      const StatisticsSheet::Column& total, Field field) {
  return {field(scenes[0]), field(scenes[1]), field(total)};
}

}  // namespace

StatisticsSheet StatisticsSheet::FromStore(const engine::SettingsStore& store,
                                           std::vector<std::string>* problems) {
  StatisticsSheet sheet;
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) {
    StatisticsStore::Stored stored = StatisticsStore::Read(store, scene);
    // Statistics read from their backup copy also carry a problem text, but damaged stays false,
    // so they are not listed here.
    if (problems && stored.damaged) problems->push_back(stored.problem);
    sheet.scenes_[Index(scene)] = {stored.counts, StoredPlayTime(store, scene)};
  }
  return sheet;
}

StatisticsSheet StatisticsSheet::Live(const engine::SettingsStore& store, const GameManager& gm) {
  StatisticsSheet sheet = FromStore(store);
  // The stored play time stops at the last save, so the time since then is added: 120 s stored,
  // last save at 300 and now 330 gives 150 s.
  const double sinceSave = engine::Time::SinceLaunch() - gm.saveRun.lastSaveAt;
  sheet.scenes_[Index(gm.sceneType)] = {
      gm.Statistics().Counts(), StoredPlayTime(store, gm.sceneType) + std::max(0.0, sinceSave)};
  return sheet;
}

StatisticsSheet::Column StatisticsSheet::Total() const {
  const StatisticsCounts& a = scenes_[0].counts;
  const StatisticsCounts& b = scenes_[1].counts;
  Column total;
  total.playSeconds = scenes_[0].playSeconds + scenes_[1].playSeconds;
  // Filled by position, so this order must follow the members of StatisticsCounts. The best minute
  // is a maximum because the two scenes' best minutes need not be the same minute, and adding them
  // would show an income never reached.
  total.counts = {a.earned + b.earned,
                  a.spent + b.spent,
                  a.coffinsLaid + b.coffinsLaid,
                  a.burials + b.burials,
                  a.cremations + b.cremations,
                  a.familiesServed + b.familiesServed,
                  a.missionsClaimed + b.missionsClaimed,
                  std::max(a.bestPerMinute, b.bestPerMinute)};
  return total;
}

std::vector<StatisticsSheet::Row> StatisticsSheet::Rows() const {
  const Column total = Total();
  auto money = [&](double StatisticsCounts::*m) {
    return ThreeTexts(scenes_, total, [m](const Column& c) { return NumberText(c.counts.*m); });
  };
  auto count = [&](std::int64_t StatisticsCounts::*m) {
    return ThreeTexts(scenes_, total, [m](const Column& c) {
      return NumberText(static_cast<double>(c.counts.*m));
    });
  };
  return {
      {"stats.timePlayed", "Time played",
       ThreeTexts(scenes_, total, [](const Column& c) { return PlayTimeText(c.playSeconds); })},
      {"stats.earned", "Money earned", money(&StatisticsCounts::earned)},
      {"stats.spent", "Money spent", money(&StatisticsCounts::spent)},
      {"stats.coffinsLaid", "Coffins laid", count(&StatisticsCounts::coffinsLaid)},
      {"stats.burials", "Burials", count(&StatisticsCounts::burials)},
      {"stats.cremations", "Cremations", count(&StatisticsCounts::cremations)},
      {"stats.familiesServed", "Families served", count(&StatisticsCounts::familiesServed)},
      {"stats.missionsClaimed", "Missions claimed", count(&StatisticsCounts::missionsClaimed)},
      {"stats.bestPerMinute", "Best income per minute", money(&StatisticsCounts::bestPerMinute)},
  };
}

std::string StatisticsSheet::PlayTimeText(double seconds) {
  // Clamped before the cast, since converting a double that long long cannot hold is undefined.
  // 3723 s gives 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3, so "1:02:03".
  const auto whole = static_cast<long long>(std::clamp(seconds, 0.0, 1.0e15));
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::string StatisticsSheet::NumberText(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::isfinite(value) ? std::max(value, 0.0) : 0.0);
  std::string grouped;
  const std::string plain = digits;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // A comma goes in where the digits left form whole groups of three: in "12345" that is at i =
    // 2, with 3 left. The test i > 0 keeps "123" from starting with a comma.
    if (i > 0 && (plain.size() - i) % 3 == 0) grouped += ',';
    grouped += plain[i];
  }
  return grouped;
}
