// A page opened by its entry (the pictures of a page do so): a page of table rows only opens
// with its Back chosen, keys never stop on a table row, and Back leads to the main page on
// that page's entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window/PauseMenu.h"

namespace {

using backend::MenuKey;
using backend::MenuRow;

class TablePage final : public backend::MenuPage {
 public:
  explicit TablePage(std::string entry) : entry_(std::move(entry)) {}
  std::string EntryKey() const override { return entry_; }
  void Rows(std::vector<MenuRow>& out) override {
    for (const char* label : {"", "stats.burials", "stats.cremations"}) {
      MenuRow row;
      row.kind = MenuRow::Kind::Info;
      row.label = label;
      row.cells = {"1", "2", "3"};
      out.push_back(row);
    }
  }

 private:
  std::string entry_;
};

TEST(PauseMenuOpenPage, OpensThePageOfAnEntryWithItsFirstRowThatCanBeChosen) {
  backend::PauseMenu menu;
  menu.AddPage(std::make_unique<TablePage>("menu.other"));
  menu.AddPage(std::make_unique<TablePage>("stats.title"));
  EXPECT_FALSE(menu.OpenPage("no.such.page"));
  EXPECT_FALSE(menu.OnPage());

  ASSERT_TRUE(menu.OpenPage("stats.title"));
  EXPECT_EQ(menu.TitleKey(), "stats.title");
  ASSERT_EQ(menu.Rows().size(), 4u);  // three table rows, then Back
  EXPECT_EQ(menu.Selected(), 3);
  menu.Key(MenuKey::Down);
  EXPECT_EQ(menu.Selected(), 3);
  menu.Key(MenuKey::Up);
  EXPECT_EQ(menu.Selected(), 3);

  menu.Key(MenuKey::Back);
  EXPECT_FALSE(menu.OnPage());
  EXPECT_EQ(menu.Rows()[static_cast<std::size_t>(menu.Selected())].label, "stats.title");
}

}  // namespace
