/*
 * Keeps a menu as a list of rows that is thrown away and rebuilt from the current page before
 * nearly every query or input. Only the page number and the chosen row last between calls; a row's
 * state comes back from its page or from the sound callback, so a change survives only if a row's
 * callback or the window stores it. Keys pass through Key to Move, Step or Activate, and the
 * outcome goes back as a MenuChoice for the window to carry out.
 */
#include "platform/backend/window/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace backend {

namespace {

MenuRow Button(std::string label, MenuChoice result) {
  MenuRow row;
  row.label = std::move(label);
  row.result = result;
  return row;
}

}  // namespace

void PauseMenu::AddPage(std::unique_ptr<MenuPage> page) { pages_.push_back(std::move(page)); }

void PauseMenu::Open() {
  page_ = -1;
  selected_ = 0;
  MakeRows();
}

std::string PauseMenu::TitleKey() const {
  return page_ >= 0 ? pages_[static_cast<std::size_t>(page_)]->EntryKey() : "menu.title";
}

const std::vector<MenuRow>& PauseMenu::Rows() {
  MakeRows();
  return rows_;
}

void PauseMenu::MakeRows() {
  rows_.clear();
  if (page_ < 0) {
    MainRows();
  } else {
    pages_[static_cast<std::size_t>(page_)]->Rows(rows_);
    rows_.push_back(Button("menu.back", MenuChoice::None));
    rows_.back().opensPage = -1;
  }
  // A rebuilt page may be shorter than before. Both kinds of page end with a button, so the upper
  // bound is never below 0.
  selected_ = std::clamp(selected_, 0, static_cast<int>(rows_.size()) - 1);
}

void PauseMenu::MainRows() {
  rows_.push_back(Button("menu.resume", MenuChoice::Resume));
  MenuRow sound = Button("menu.sound", MenuChoice::ToggleSound);
  sound.kind = MenuRow::Kind::Toggle;
  // Without a callback the switch shows as on.
  sound.on = !soundOn_ || soundOn_();
  rows_.push_back(std::move(sound));
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    rows_.push_back(Button(pages_[i]->EntryKey(), MenuChoice::None));
    rows_.back().opensPage = static_cast<int>(i);
  }
  rows_.push_back(Button("menu.quit", MenuChoice::Quit));
}

bool PauseMenu::OpenPage(std::string_view entryKey) {
  Open();
  for (std::size_t k = 0; k < pages_.size(); ++k)
    if (pages_[k]->EntryKey() == entryKey) {
      // Resume and the sound switch take rows 0 and 1, so page k sits at row 2 + k; MainRows must
      // keep that order.
      Activate(2 + static_cast<int>(k));  // its entry on the main page
      return true;
    }
  return false;
}

MenuChoice PauseMenu::Key(MenuKey key) {
  MakeRows();
  switch (key) {
    case MenuKey::Up: Move(-1); return MenuChoice::None;
    case MenuKey::Down: Move(1); return MenuChoice::None;
    case MenuKey::Left: return Step(selected_, -1);
    case MenuKey::Right: return Step(selected_, 1);
    case MenuKey::Activate: return Activate(selected_);
    case MenuKey::Back:
      if (page_ < 0) return MenuChoice::Resume;
      selected_ = 2 + page_;  // its entry on the main page
      page_ = -1;
      MakeRows();
      return MenuChoice::None;
  }
  return MenuChoice::None;
}

// The next row that can be chosen, round the ends.
void PauseMenu::Move(int direction) {
  const int n = static_cast<int>(rows_.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n before the second remainder keeps the index positive: from row 0 of 5 going up, -1
    // becomes 4.
    const int at = ((selected_ + direction * k) % n + n) % n;
    if (rows_[static_cast<std::size_t>(at)].kind != MenuRow::Kind::Info) {
      selected_ = at;
      return;
    }
  }
}

MenuChoice PauseMenu::Activate(int index) {
  MakeRows();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return MenuChoice::None;
  selected_ = index;
  MenuRow& row = rows_[static_cast<std::size_t>(index)];
  switch (row.kind) {
    case MenuRow::Kind::Info: return MenuChoice::None;
    case MenuRow::Kind::Toggle:
    case MenuRow::Kind::Slider:
    case MenuRow::Kind::Choice: return Step(index, 1);
    case MenuRow::Kind::Button: break;
  }
  // Back carries no page number, so it must be caught before the opensPage test.
  if (row.label == "menu.back" && page_ >= 0) return Key(MenuKey::Back);
  if (row.opensPage >= 0) {
    // Read before MakeRows, which clears rows_ and leaves row dangling.
    page_ = row.opensPage;
    selected_ = 0;
    MakeRows();
    if (rows_.front().kind == MenuRow::Kind::Info) Move(1);
    return MenuChoice::None;
  }
  Changed(row);
  return row.result;
}

MenuChoice PauseMenu::Step(int index, int direction) {
  MakeRows();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return MenuChoice::None;
  selected_ = index;
  MenuRow& row = rows_[static_cast<std::size_t>(index)];
  switch (row.kind) {
    case MenuRow::Kind::Toggle: row.on = !row.on; break;
    // A dragged value off the grid snaps as it steps: 0.34 goes right to 0.4 and left to 0.2.
    case MenuRow::Kind::Slider:
      // Whole tenths, so that ten presses go from one end to the other exactly.
      row.value = std::clamp(
          std::round(row.value / kSliderStep + static_cast<float>(direction)) * kSliderStep, 0.0f,
          1.0f);
      break;
    case MenuRow::Kind::Choice: {
      const int n = static_cast<int>(row.options.size());
      // With no options the remainder below would divide by zero.
      if (n == 0) return MenuChoice::None;
      row.choice = ((row.choice + direction) % n + n) % n;
      break;
    }
    case MenuRow::Kind::Button:
    case MenuRow::Kind::Info: return MenuChoice::None;
  }
  Changed(row);
  return row.result;
}

void PauseMenu::SetValue(int index, float value) {
  MakeRows();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  MenuRow& row = rows_[static_cast<std::size_t>(index)];
  if (row.kind != MenuRow::Kind::Slider) return;
  selected_ = index;
  // Keeps the exact value given, without rounding to tenths as Step does.
  row.value = std::clamp(value, 0.0f, 1.0f);
  Changed(row);
}

void PauseMenu::Changed(MenuRow& row) {
  // The callback receives a row living in rows_, so it must not call anything that rebuilds the
  // rows.
  if (row.changed) row.changed(row);
}

}  // namespace backend
