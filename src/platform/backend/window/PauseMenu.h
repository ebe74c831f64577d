#pragma once
// The pause menu's pages as data: what each row shows and what the player's keys and clicks do
// to it. The window draws it (ImGuiUi::DrawPauseMenu) and feeds it (keys while it is open,
// clicks and drags on its rows). The main page holds Resume, the sound switch, one entry per
// page added, and Quit; a page holds its own rows, then Back.
//
//   menu.AddPage(std::make_unique<SettingsPage>(...));   // one more entry on the main page
//
// Keys: Up/Down choose a row (info rows are passed over), Left/Right change a switch, a
// slider (a tenth a press) or a choice, Activate presses a button, flips a switch or moves a
// choice on, Back goes from a page to the main page (and from the main page resumes).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

enum class MenuChoice { None, Resume, ToggleSound, Quit };
enum class MenuKey { Up, Down, Left, Right, Activate, Back };

struct MenuRow {
  enum class Kind { Button, Toggle, Slider, Choice, Info };
  Kind kind = Kind::Button;
  std::string label;                 // a string table key (or a text shown as it stands)
  bool on = false;                   // Toggle
  float value = 0.0f;                // Slider, 0..1
  std::vector<std::string> options;  // Choice: keys or texts
  int choice = 0;                    // Choice: the option shown
  std::string info;                  // Info: the value beside the label, as it stands
  // Info: a table row, its values in columns after the label (keys or texts); the rows of a
  // run of such rows line up in one table.
  std::vector<std::string> cells;
  // After the player changed the row (a Button: pressed), with the row as it is now.
  std::function<void(const MenuRow&)> changed;
  MenuChoice result = MenuChoice::None;  // main page: what pressing it asks of the window
  int opensPage = -1;                    // main page: the page it opens
};

class MenuPage {
 public:
  virtual ~MenuPage() = default;
  // Its entry on the main page and its title (a string table key).
  virtual std::string EntryKey() const = 0;
  // The rows as they are now (asked each frame the page is shown).
  virtual void Rows(std::vector<MenuRow>& out) = 0;
};

class PauseMenu {
 public:
  static constexpr float kSliderStep = 0.1f;

  // The main page's sound switch.
  void SetSound(std::function<bool()> soundOn) { soundOn_ = std::move(soundOn); }
  void AddPage(std::unique_ptr<MenuPage> page);
  std::size_t PageCount() const { return pages_.size(); }

  // The main page, its first row chosen.
  void Open();
  // Opens on the page whose entry is entryKey; false when there is none.
  bool OpenPage(std::string_view entryKey);
  // The page shown now: its title key, its rows (made afresh), the chosen row.
  std::string TitleKey() const;
  const std::vector<MenuRow>& Rows();
  int Selected() const { return selected_; }
  bool OnPage() const { return page_ >= 0; }

  // The player's doings; each returns what the window is asked to do.
  MenuChoice Key(MenuKey key);
  MenuChoice Activate(int row);
  MenuChoice Step(int row, int direction);
  void SetValue(int row, float value);

 private:
  void MakeRows();
  void MainRows();
  void Move(int direction);
  void Changed(MenuRow& row);

  std::vector<std::unique_ptr<MenuPage>> pages_;
  std::function<bool()> soundOn_;
  int page_ = -1;  // -1: the main page
  int selected_ = 0;
  std::vector<MenuRow> rows_;
};

}  // namespace backend
