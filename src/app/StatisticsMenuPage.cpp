/*
 * Builds the page's table afresh at each call of Rows: a heading row, then one row for each row of
 * the sheet. With a game manager the sheet includes the running scene, otherwise it comes from the
 * store alone.
 */
#include "app/StatisticsMenuPage.h"

#include <utility>

#include "core/GameManager.h"
#include "core/StatisticsSheet.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

backend::MenuRow TableRow(std::string label, std::vector<std::string> cells) {
  backend::MenuRow row;
  row.kind = backend::MenuRow::Kind::Info;
  row.label = std::move(label);
  row.cells = std::move(cells);
  return row;
}

}  // namespace

void StatisticsMenuPage::Rows(std::vector<backend::MenuRow>& out) {
  // Without a store not even the heading is added.
  if (!engine_.HasSettings()) return;
  const GameManager* gm = GameManager::Instance;
  const StatisticsSheet sheet = gm ? StatisticsSheet::Live(engine_.Settings(), *gm)
                                   : StatisticsSheet::FromStore(engine_.Settings());
  out.push_back(TableRow("", {"stats.sceneOne", "stats.sceneTwo", "stats.total"}));
  for (StatisticsSheet::Row& row : sheet.Rows())
    out.push_back(TableRow(row.key, {row.values.begin(), row.values.end()}));
}

}  // namespace app
