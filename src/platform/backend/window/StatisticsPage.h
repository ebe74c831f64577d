#pragma once
// The statistics page of the pause menu: a table of what the player has done, one row a
// statistic, a column for each scene and one for the two together, and a Back button. The
// caller gives every text as the player reads it (labels already in the player's language).
#include <array>
#include <string>
#include <vector>

namespace backend {

struct StatisticsPageView {
  std::string entry;                   // the pause menu's button that opens the page
  std::string title;                   // "统计"
  std::array<std::string, 3> columns;  // scene one, scene two, total
  struct Row {
    std::string label;
    std::array<std::string, 3> values;  // as shown: "1:02:03", "12,345"
  };
  std::vector<Row> rows;
  std::string back;  // "返回"
};

// Draws the page in the middle of the screen over the paused game (inside an ImGui frame);
// true when the player pressed Back.
bool DrawStatisticsPage(const StatisticsPageView& view, int width, int height);

}  // namespace backend
