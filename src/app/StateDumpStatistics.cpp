/*
 * Writes the play statistics as three columns of the same shape, one for each scene and one for
 * the total. All three are read from a single StatisticsSheet, so they belong to the same moment.
 */
#include "app/StateDumpStatistics.h"

#include "core/GameManager.h"
#include "core/StatisticsSheet.h"

namespace app {

using engine::JsonValue;

namespace {

JsonValue ColumnJson(const StatisticsSheet::Column& column) {
  const StatisticsCounts& c = column.counts;
  JsonValue out = JsonValue::MakeObject();
  out.Set("playSeconds", JsonValue::Double(column.playSeconds));
  out.Set("earned", JsonValue::Double(c.earned));
  out.Set("spent", JsonValue::Double(c.spent));
  out.Set("coffinsLaid", JsonValue::Int(c.coffinsLaid));
  out.Set("burials", JsonValue::Int(c.burials));
  out.Set("cremations", JsonValue::Int(c.cremations));
  out.Set("familiesServed", JsonValue::Int(c.familiesServed));
  out.Set("missionsClaimed", JsonValue::Int(c.missionsClaimed));
  out.Set("bestPerMinute", JsonValue::Double(c.bestPerMinute));
  return out;
}

}  // namespace

JsonValue StatisticsJson(const engine::SettingsStore& store) {
  const GameManager* gm = GameManager::Instance;
  // A live sheet needs the game manager as well as the store; without a manager the sheet is built
  // from the store alone, so statistics are still written when no game is running.
  const StatisticsSheet sheet =
      gm ? StatisticsSheet::Live(store, *gm) : StatisticsSheet::FromStore(store);
  JsonValue out = JsonValue::MakeObject();
  out.Set("one", ColumnJson(sheet.Scene(SceneType::ONE)));
  out.Set("two", ColumnJson(sheet.Scene(SceneType::TWO)));
  out.Set("total", ColumnJson(sheet.Total()));
  return out;
}

}  // namespace app
