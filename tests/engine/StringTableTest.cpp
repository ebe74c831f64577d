// The texts the player reads: the string tables under assets/Strings, their lookup, and
// interface texts that show the player's language while the game keeps its own words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/StringTable.h"
#include "platform/engine/Texts.h"
#include "platform/engine/UIText.h"
#include "support/TempDir.h"

namespace {

using engine::StringTable;
using engine::Texts;

// The bytes are read as unsigned because a signed char would make 0xE4 negative and the test never
// true. Continuation bytes lie in 0x80..0xBF and cannot match. For example 任 is E4 BB BB and
// counts, while √ starts with E2 and does not.
bool HasCjk(const std::string& utf8) {
  // Lead bytes 0xE4..0xE9 start the common CJK ideographs (U+4E00..U+9FFF).
  for (unsigned char c : utf8)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

// The codec has to be installed before Load, which parses JSON. A reported problem marks the test
// as failed but still returns the table, so the caller's checks run too.
StringTable GameTables() {
  backend::InstallJsonCodec();
  std::vector<std::string> problems;
  StringTable table = StringTable::Load(QA_ASSET_DIR, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  return table;
}

// Every Chinese text of the interface's templates, as the files hold it.
std::vector<std::string> ChineseTextsOf(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, without newline translation.
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> found;
  // Captures the raw characters between the quotes, so JSON escapes are not decoded.
  const std::regex quoted("\"text\"\\s*:\\s*\"([^\"]*)\"");
  // The iterator refers to text instead of copying it, so the string has to be a named variable
  // that outlives the loop.
  for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
    if (HasCjk((*it)[1])) found.push_back((*it)[1]);
  return found;
}

// Covers two sources of text: labels listed here by hand, and whatever Chinese text the interface
// templates contain, so a new template text without a translation fails without any edit to this
// test.
TEST(StringTables, EveryTextThePlayerReadsHasChineseAndEnglish) {
  const StringTable table = GameTables();
  // The pads' names the game sets, which read in Chinese like the panels.
  for (const char* label : {"Cemetery", "VIP\nCemetery", "Conveyor", "Staffoffice", "Bossoffice",
                            "PiggyBank", "Incinerator"}) {
    EXPECT_TRUE(HasCjk(table.Text(label, "zh"))) << label;
    EXPECT_FALSE(HasCjk(table.Text(label, "en"))) << label;
  }
  // The line break is part of the key and has to come back in the translation.
  EXPECT_EQ(table.Text("VIP\nCemetery", "zh"), "VIP\n墓地");
  EXPECT_EQ(table.Text("$100", "en"), "$100") << "prices are drawn as they stand";
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(QA_ASSET_DIR "/Prefabs/UI"))
    for (std::string& t : ChineseTextsOf(entry.path())) texts.push_back(std::move(t));
  // Without this, an empty or moved folder would leave the loop below with nothing to check and
  // the test would pass.
  ASSERT_FALSE(texts.empty());
  for (const std::string& text : texts) {
    EXPECT_EQ(table.Text(text, "zh"), text) << "Chinese keeps the game's own text";
    // Uses Find because Text falls back to Chinese or to the text itself; only Find tells that the
    // English entry is absent.
    const std::string* english = table.Find(text, "en");
    ASSERT_TRUE(english) << text << " has no English";
    EXPECT_FALSE(HasCjk(*english)) << text << " -> " << *english;
  }
}

// The lookup tries the asked language, then "zh", then returns the text it was given. "menu.quit"
// has only Chinese, so English and the unknown "fr" both give 退出, while "$35K" has no entry and
// comes back unchanged.
TEST(StringTables, ALanguageOrEntryThatIsMissingFallsBackToChineseThenTheText) {
  StringTable table;
  table.Add("Hire staff", "en", "Hire staff");
  table.Add("任务", "zh", "任务");
  table.Add("任务", "en", "Tasks");
  table.Add("menu.quit", "zh", "退出");
  EXPECT_EQ(table.Text("任务", "en"), "Tasks");
  EXPECT_EQ(table.Text("menu.quit", "en"), "退出");
  EXPECT_EQ(table.Text("menu.quit", "fr"), "退出");
  EXPECT_EQ(table.Text("Hire staff", "zh"), "Hire staff");
  EXPECT_EQ(table.Text("$35K", "en"), "$35K");
  // A name the game completes with its count or a mark.
  EXPECT_EQ(table.Text("任务 1/3", "en"), "Tasks 1/3");
  // The name before the space is translated and the rest is appended as it stands, so 任务 becomes
  // Tasks and the mark stays.
  EXPECT_EQ(table.Text("任务 √", "en"), "Tasks √");
  // With a leading space the text does not begin with a known name, so it is returned unchanged.
  EXPECT_EQ(table.Text(" 任务", "en"), " 任务");
}

TEST(StringTables, ABrokenFileOrEntryIsSaidAndTheRestLoads) {
  backend::InstallJsonCodec();
  struct Case {
    const char* content;  // nullptr: no folder at all
    const char* problem;
    bool goodLoads;
  };
  // Each broken B.json stands beside a good A.json, and goodLoads says whether A's entry must
  // still be found. In the last case both files define 任务, and the complaint names B.json, the
  // later one.
  const Case cases[] = {
      {nullptr, "no string tables in", false},
      {"not json", "B.json is not a table of texts", true},
      {"[1, 2]", "B.json is not a table of texts", true},
      {R"({"x": "y"})", "B.json: \"x\" is not an object of texts", true},
      {R"({"x": {"zh": 3, "en": "X"}})", "B.json: \"x\".zh is not a text", true},
      {R"({"任务": {"en": "Missions"}})", "B.json: \"任务\" is defined again", true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so files of the previous case cannot add problems.
    testing_support::TempDir dir;
    if (c.content) {
      std::filesystem::create_directories(dir.Path() / "Strings");
      std::ofstream(dir.Path() / "Strings" / "A.json") << R"({"任务": {"en": "Tasks"}})";
      std::ofstream(dir.Path() / "Strings" / "B.json") << c.content;
      // Not a .json file: it must be passed over silently, or the count of one problem below would
      // be wrong.
      std::ofstream(dir.Path() / "Strings" / "notes.txt") << "not a table";
    }
    std::vector<std::string> problems;
    const StringTable table = StringTable::Load(dir.Str(), problems);
    // Exactly one problem per case, so one fault is not reported twice; it also guards the access
    // to problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.problem;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_EQ(table.Find("任务", "en") != nullptr, c.goodLoads) << c.problem;
  }
}

class ShownTexts : public ui_test::UITestScene {
 protected:
  // The installed table and language are static state of Texts, so they are reset here to keep
  // them from reaching the tests that follow.
  ~ShownTexts() override { Texts::Reset(); }
};

TEST_F(ShownTexts, AnInterfaceTextShowsThePlayersLanguageAndKeepsTheGamesOwn) {
  StringTable table;
  table.Add("任务", "zh", "任务");
  table.Add("任务", "en", "Tasks");
  engine::UIRect& rect = AddRect("Text", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 100});
  engine::UIText& text = rect.gameObject().AddComponent<engine::UIText>();
  text.SetFontSize(20);
  text.SetText("任务");
  EXPECT_EQ(text.Mesh().CharacterCount(), 2u) << "nothing installed: as it stands";

  Texts::Install(table);
  Texts::SetLanguage("en");
  // Text() goes on returning what the game set, so game code comparing it is unaffected by the
  // language; only ShownText() and the mesh follow the player's choice.
  EXPECT_EQ(text.Text(), "任务");
  EXPECT_EQ(text.ShownText(), "Tasks");
  ASSERT_EQ(text.Mesh().CharacterCount(), 5u) << "laid out again for the new language";
  EXPECT_EQ(text.Mesh().Character(0), U'T');
  // Five characters, each 10 wide at font size 20, make 50.
  EXPECT_FLOAT_EQ(text.PreferredSize().x, 5 * 10.0f);

  Texts::SetLanguage("zh");
  EXPECT_EQ(text.Mesh().Character(0), U'任');
  const long long builds = text.MeshBuilds();
  Texts::SetLanguage("zh");
  // Asks for the mesh so that a layout marked stale would be rebuilt now and show up in the count.
  text.Mesh();
  EXPECT_EQ(text.MeshBuilds(), builds) << "the same language lays nothing out again";
}

}  // namespace
