/*
 * Supplies the labels and values of the statistics page. Load reads the Chinese labels once into a
 * map, and Fill joins them with a newly built sheet. A label without a Chinese text falls back to
 * the English one passed along with its key, so a missing or broken table never stops the page.
 */
#include "app/StatisticsPageText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameManager.h"
#include "core/StatisticsSheet.h"
#include "platform/backend/window/StatisticsPage.h"
#include "platform/engine/Json.h"

namespace app {

StatisticsPageText StatisticsPageText::Load(const std::string& assetDir, std::string& problem) {
  StatisticsPageText texts;
  const std::filesystem::path file =
      std::filesystem::path(assetDir) / "Strings" / "Statistics.json";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This reason stands when the file did not open, as Parse is then not called.
  std::string error = "it cannot be read";
  const std::optional<engine::JsonValue> json =
      in ? engine::Json::Parse(text.str(), error) : std::nullopt;
  if (!json || !json->IsObject()) {
    problem = file.string() + " is not a table of texts (" + error +
              "); the statistics page reads in English";
    return texts;
  }
  for (const auto& [key, entry] : json->AsObject()) {
    // An entry without a string under "zh" is passed over without a problem being set; Shown then
    // finds no such key and returns the English text.
    const engine::JsonValue* zh = entry.IsObject() ? entry.Find("zh") : nullptr;
    if (zh && zh->IsString()) texts.chinese_[key] = zh->AsString();
  }
  return texts;
}

std::string StatisticsPageText::Shown(const std::string& key, const char* english) const {
  const auto at = chinese_.find(key);
  return at == chinese_.end() ? english : at->second;
}

void StatisticsPageText::Fill(backend::StatisticsPageView& view,
                              const engine::SettingsStore& store) const {
  const GameManager* gm = GameManager::Instance;
  const StatisticsSheet sheet =
      gm ? StatisticsSheet::Live(store, *gm) : StatisticsSheet::FromStore(store);
  view.entry = Shown("stats.menuEntry", "Statistics");
  view.title = Shown("stats.title", "Statistics");
  view.columns = {Shown("stats.sceneOne", "Scene one"), Shown("stats.sceneTwo", "Scene two"),
                  Shown("stats.total", "Total")};
  view.back = Shown("stats.back", "Back");
  // The view may still hold the rows of an earlier Fill, which would otherwise appear twice.
  view.rows.clear();
  for (StatisticsSheet::Row& row : sheet.Rows())
    view.rows.push_back({Shown(row.key, row.label), std::move(row.values)});
}

}  // namespace app
