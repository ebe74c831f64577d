// The pause menu worked by keys as a keyboard or gamepad player works it, and the settings
// page's rows changing one setting each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window/PauseMenu.h"
#include "platform/backend/window/SettingsPage.h"

namespace {

using backend::MenuChoice;
using backend::MenuKey;
using backend::MenuRow;
using backend::PauseMenu;

// A page with an info row first, a slider, a choice and a switch, each remembering its value.
class TestPage final : public backend::MenuPage {
 public:
  std::string EntryKey() const override { return "menu.test"; }
  // Builds the rows from the current fields, so a change shows when the rows are asked for again.
  // The info row takes index 0, the slider 1, the choice 2 and the switch 3; the menu adds Back as
  // 4.
  void Rows(std::vector<MenuRow>& out) override {
    MenuRow info;
    info.kind = MenuRow::Kind::Info;
    info.label = "played";
    info.info = "1:02:03";
    out.push_back(info);
    MenuRow slider;
    slider.kind = MenuRow::Kind::Slider;
    slider.value = volume;
    // The callback receives the row with its new value already in it. It captures this, so the
    // page has to live as long as its rows; the menu owns both.
    slider.changed = [this](const MenuRow& r) { volume = r.value; };
    out.push_back(slider);
    MenuRow choice;
    choice.kind = MenuRow::Kind::Choice;
    choice.options = {"a", "b", "c"};
    choice.choice = picked;
    choice.changed = [this](const MenuRow& r) { picked = r.choice; };
    out.push_back(choice);
    MenuRow toggle;
    toggle.kind = MenuRow::Kind::Toggle;
    toggle.on = on;
    toggle.changed = [this](const MenuRow& r) { on = r.on; };
    out.push_back(toggle);
  }
  float volume = 0.55f;
  int picked = 0;
  bool on = false;
};

struct Menu {
  Menu() {
    auto owned = std::make_unique<TestPage>();
    // Taken before the move, which leaves owned empty. The menu owns the page from then on, and
    // the raw pointer is good for as long as the menu lives.
    page = owned.get();
    menu.AddPage(std::move(owned));
    // The menu only asks for the state of the sound, here always on. Switching it is left to the
    // caller, who is told by MenuChoice::ToggleSound.
    menu.SetSound([] { return true; });
    menu.Open();
  }
  PauseMenu menu;
  TestPage* page = nullptr;
};

TEST(PauseMenu, TheMainPageIsWorkedByKeysAndOpensItsPages) {
  Menu m;
  // Read only before the first key. Once a page is open the rows are different ones, so the checks
  // below ask the menu again.
  const std::vector<MenuRow>& rows = m.menu.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, "menu.resume");
  EXPECT_EQ(rows[1].label, "menu.sound");
  EXPECT_TRUE(rows[1].on);
  EXPECT_EQ(rows[2].label, "menu.test");
  EXPECT_EQ(rows[3].label, "menu.quit");

  EXPECT_EQ(m.menu.Key(MenuKey::Up), MenuChoice::None);
  EXPECT_EQ(m.menu.Selected(), 3) << "up from the top goes round to Quit";
  EXPECT_EQ(m.menu.Key(MenuKey::Activate), MenuChoice::Quit);
  m.menu.Key(MenuKey::Down);
  EXPECT_EQ(m.menu.Key(MenuKey::Activate), MenuChoice::Resume);
  m.menu.Key(MenuKey::Down);
  EXPECT_EQ(m.menu.Key(MenuKey::Right), MenuChoice::ToggleSound);
  EXPECT_EQ(m.menu.Key(MenuKey::Back), MenuChoice::Resume) << "back on the main page resumes";

  // Neither the sound row nor Back moved the selection from row 1, so a single Down reaches the
  // page's entry at row 2.
  m.menu.Key(MenuKey::Down);
  EXPECT_EQ(m.menu.Key(MenuKey::Activate), MenuChoice::None);
  EXPECT_TRUE(m.menu.OnPage());
  EXPECT_EQ(m.menu.TitleKey(), "menu.test");
  EXPECT_EQ(m.menu.Selected(), 1) << "the info row cannot be chosen";
  EXPECT_EQ(m.menu.Rows().back().label, "menu.back");
  EXPECT_EQ(m.menu.Key(MenuKey::Back), MenuChoice::None);
  EXPECT_FALSE(m.menu.OnPage());
  EXPECT_EQ(m.menu.Selected(), 2) << "back on the page's entry";
}

TEST(PauseMenu, APagesRowsChangeByWholeStepsAndStayInRange) {
  Menu m;
  // Row 2 is the page's entry, after Resume and Sound. The page opens with row 1 selected, the
  // first that can be chosen.
  m.menu.Activate(2);
  ASSERT_TRUE(m.menu.OnPage());
  m.menu.Key(MenuKey::Right);  // the slider
  EXPECT_FLOAT_EQ(m.page->volume, 0.7f) << "whole tenths: 0.55 goes to 0.7 (rounded up first)";
  // From 0.7, three steps reach 1.0 and the other two change nothing.
  for (int i = 0; i < 5; ++i) m.menu.Key(MenuKey::Right);
  EXPECT_FLOAT_EQ(m.page->volume, 1.0f);
  // A value set directly, as by a pointer, is held to the range just like a step: -3 becomes 0.
  m.menu.SetValue(1, -3.0f);
  EXPECT_FLOAT_EQ(m.page->volume, 0.0f);
  m.menu.Key(MenuKey::Left);
  EXPECT_FLOAT_EQ(m.page->volume, 0.0f);

  m.menu.Key(MenuKey::Down);  // the choice
  m.menu.Key(MenuKey::Left);
  EXPECT_EQ(m.page->picked, 2) << "left from the first goes round to the last";
  // Activate steps a choice forward, so from the last option, 2, it goes round to 0.
  m.menu.Key(MenuKey::Activate);
  EXPECT_EQ(m.page->picked, 0);

  m.menu.Key(MenuKey::Down);  // the switch
  m.menu.Key(MenuKey::Activate);
  EXPECT_TRUE(m.page->on);
  // The first Down goes from the switch to Back at row 4; the second goes round to row 0 and on to
  // 1.
  m.menu.Key(MenuKey::Down);
  m.menu.Key(MenuKey::Down);
  EXPECT_EQ(m.menu.Selected(), 1) << "down past Back goes round over the info row";
  EXPECT_EQ(m.menu.Activate(99), MenuChoice::None) << "a row that is not there does nothing";
}

TEST(SettingsPage, EachRowChangesItsOwnSetting) {
  backend::PlayerSettings stored;
  stored.windowSize = {600, 900};  // a size of the player's own, not one offered
  std::vector<backend::PlayerSettings> written;
  PauseMenu menu;
  // The page reads and writes the settings through these two functions and is given no reference
  // to them. The second must also update stored, because the next change starts from what the
  // first returns; otherwise each write would lose the ones before it.
  menu.AddPage(std::make_unique<backend::SettingsPage>([&] { return stored; },
                                                       [&](const backend::PlayerSettings& s) {
                                                         written.push_back(s);
                                                         stored = s;
                                                       }));
  menu.Open();
  menu.Activate(2);
  // A copy, so the options checked below are those from before any step.
  const std::vector<MenuRow> rows = menu.Rows();
  ASSERT_EQ(rows.size(), 9u);  // eight settings, then Back
  // The player's own size is put in front of the offered ones, so the choice can show it as the
  // current one at index 0. One step on gives the first offered size, 540x960.
  EXPECT_EQ(rows[6].options.front(), "600x900");
  EXPECT_EQ(rows[6].choice, 0);

  menu.Step(4, 1);   // the language
  menu.Step(0, 1);   // the effects' switch
  menu.Step(3, -1);  // the music's volume
  menu.Step(6, 1);   // the window's size
  // One write for each step, and none for opening the page or listing its rows.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0].language, "en");
  EXPECT_TRUE(written[0].effectsOn);
  EXPECT_FALSE(written[1].effectsOn);
  // Each write holds the whole settings, so the language changed first is still there when the
  // effects are switched.
  EXPECT_EQ(written[1].language, "en");
  EXPECT_FLOAT_EQ(written[2].musicVolume, 0.5f);
  EXPECT_EQ(written[3].windowSize.width, 540);
  EXPECT_EQ(written[3].windowSize.height, 960);
  EXPECT_TRUE(stored.rumble);
  EXPECT_FALSE(stored.fullscreen);
}

}  // namespace
