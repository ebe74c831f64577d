#pragma once
// The pause menu's statistics page: one table of time played, money earned and spent, coffins
// laid, burials, cremations, families served, missions claimed and the best income per minute,
// a column for each scene and one for the two together; the scene being played as it stands
// this moment, the other as stored. Its labels are string-table keys
// (assets/Strings/Statistics.json).
#include "platform/backend/window/PauseMenu.h"

namespace engine {
class Engine;
}

namespace app {

class StatisticsMenuPage final : public backend::MenuPage {
 public:
  static constexpr const char* kEntry = "stats.title";

  // engine: its store and game, which must outlive the page.
  explicit StatisticsMenuPage(engine::Engine& engine) : engine_(engine) {}
  std::string EntryKey() const override { return kEntry; }
  void Rows(std::vector<backend::MenuRow>& out) override;

 private:
  engine::Engine& engine_;
};

}  // namespace app
