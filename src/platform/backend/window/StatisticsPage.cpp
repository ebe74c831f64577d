/*
 * Draws the statistics table as a centred ImGui window over a dimmed screen and reports whether
 * Back was pressed. It keeps no state of its own: texts come from the view and sizes follow from
 * the screen's shorter side, so it is called once in each frame the page is open.
 */
#include "platform/backend/window/StatisticsPage.h"

#include <imgui.h>

#include <algorithm>

#include "platform/backend/window/UiFont.h"

namespace backend {

namespace {

constexpr ImGuiWindowFlags kPageFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

// Numbers line up on their right edge, as in a ledger.
void RightAligned(const std::string& text) {
  const float room = ImGui::GetContentRegionAvail().x;
  const float used = ImGui::CalcTextSize(text.c_str()).x;
  // Text wider than the cell starts at the cell's left edge instead of being pushed out of it.
  if (room > used) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room - used);
  ImGui::TextUnformatted(text.c_str());
}

}  // namespace

bool DrawStatisticsPage(const StatisticsPageView& view, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The background list is drawn behind all ImGui windows, so this darkens the game but not the
  // page.
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 110));
  // The table is four columns wide: its text is smaller than the menu's, so it fits a
  // portrait phone screen.
  const float text = std::max(13.0f, std::min(w, h) * 0.032f);
  // The pivot of one half centres the window whatever size it takes to fit its rows.
  ImGui::SetNextWindowPos({w * 0.5f, h * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  // ImGui takes the window's identity from the part after ###, so a title in another language is
  // still the same window.
  ImGui::Begin((view.title + "###Statistics").c_str(), nullptr, kPageFlags);
  ImGui::SetWindowFontScale(text / UiFont::kBaseSize);
  if (ImGui::BeginTable(
          "StatisticsTable", 4,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit)) {
    // On a 540 x 960 screen the text is 17.28 pixels: 164 for the labels plus three times 95 for
    // the values makes 449, before padding, within 540.
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, text * 9.5f);
    for (int c = 0; c < 3; ++c)
      ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, text * 5.5f);
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
    // The heading above the row labels stays empty.
    ImGui::TableNextColumn();
    for (const std::string& column : view.columns) {
      ImGui::TableNextColumn();
      RightAligned(column);
    }
    for (const StatisticsPageView::Row& row : view.rows) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(row.label.c_str());
      for (const std::string& value : row.values) {
        ImGui::TableNextColumn();
        RightAligned(value);
      }
    }
    // EndTable belongs only to a BeginTable that returned true, whereas End below is owed in
    // either case.
    ImGui::EndTable();
  }
  ImGui::Spacing();
  const bool back = ImGui::Button(view.back.c_str(), {text * 7.0f, text * 1.8f});
  ImGui::End();
  return back;
}

}  // namespace backend
