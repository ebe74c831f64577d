// The interface font: found at run time (or overridden, or missing), glyphs for the game's own
// characters, characters met later added at the next build, and UTF-8 read safely. The atlas is
// built without a window.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <fstream>
#include <future>

#include "platform/backend/window/UiFont.h"
#include "support/TempDir.h"

namespace {

using backend::UiFont;

class UiFontTest : public ::testing::Test {
 protected:
  UiFontTest() { ImGui::CreateContext(); }
  ~UiFontTest() override {
    ImGui::DestroyContext();
    unsetenv(UiFont::kFontVariable);
  }
};

TEST(NextCodePoint, ReadsUtf8AndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"$35K", U"$35K"},
      {"殡葬", U"殡葬"},
      {"a\xC3\xA9z", U"a\u00E9z"},
      {"\xE6\xAE", U"\uFFFD\uFFFD"},  // cut off inside a character
      {"\xFF"
       "a",
       U"\uFFFDa"},  // never a lead byte
      {"\xE6"
       "a"
       "\xA1",
       U"\uFFFDa\uFFFD"},  // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    std::u32string read;
    for (std::size_t i = 0; i < c.text.size();) read.push_back(backend::NextCodePoint(c.text, i));
    EXPECT_EQ(read, c.expected) << c.text;
  }
}

TEST_F(UiFontTest, TheVariableChoosesTheFontFileAndEmptyMeansNone) {
  testing_support::TempDir dir;
  std::string file = (dir.Path() / "my.ttf").string();
  std::ofstream(file) << "not really a font";
  setenv(UiFont::kFontVariable, file.c_str(), 1);
  EXPECT_EQ(UiFont::FindCjkFontFile(), file);
  setenv(UiFont::kFontVariable, "", 1);
  EXPECT_EQ(UiFont::FindCjkFontFile(), "");
  setenv(UiFont::kFontVariable, (dir.Path() / "gone.ttc").c_str(), 1);
  EXPECT_EQ(UiFont::FindCjkFontFile(), "");
}

TEST_F(UiFontTest, CollectsTheCharactersOfTheAssetTexts) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Prefabs");
  std::ofstream(dir.Path() / "Prefabs" / "Sign.json") << R"({"text": "殡仪馆 $5"})";
  std::ofstream(dir.Path() / "notes.txt") << "棺";  // not an asset file
  std::vector<char32_t> found;
  UiFont::CollectAssetCharacters(dir.Str(), found);
  EXPECT_EQ(std::u32string(found.begin(), found.end()), U"殡仪馆");
}

TEST_F(UiFontTest, WithoutAFontFileTheBuiltInFontDrawsLatinOnly) {
  UiFont font("");
  font.Want("殡葬");
  EXPECT_EQ(font.Build(), "");
  EXPECT_FALSE(font.HasCjk());
  EXPECT_NE(font.Glyph(U'$'), nullptr);
  EXPECT_EQ(font.Glyph(U'殡'), nullptr);
  EXPECT_FALSE(font.NeedsBuild()) << "no font to add it from";
}

TEST_F(UiFontTest, AnUnreadableFontFileIsAClearProblemAndTheBuiltInFontStands) {
  testing_support::TempDir dir;
  std::string file = (dir.Path() / "broken.ttc").string();
  std::ofstream(file) << "garbage, not a font";
  UiFont font(file);
  EXPECT_NE(font.Build().find("cannot be read"), std::string::npos);
  EXPECT_FALSE(font.HasCjk());
  EXPECT_NE(font.Glyph(U'K'), nullptr);
}

TEST_F(UiFontTest, HasGlyphsForTheWantedCharactersAndAddsOthersAtTheNextBuild) {
  std::string file = UiFont::FindCjkFontFile();
  if (file.empty()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
  UiFont font(file);
  font.Want("殡葬");
  ASSERT_EQ(font.Build(), "");
  ASSERT_TRUE(font.HasCjk());
  EXPECT_NE(font.Glyph(U'殡'), nullptr);
  EXPECT_NE(font.Glyph(U'$'), nullptr);
  const std::size_t glyphs = font.GlyphCount();
  EXPECT_LT(glyphs, 400u) << "only the wanted characters, not the whole CJK range";

  EXPECT_EQ(font.Glyph(U'棺'), nullptr);
  EXPECT_TRUE(font.NeedsBuild());
  font.Build();
  EXPECT_NE(font.Glyph(U'棺'), nullptr);
  EXPECT_EQ(font.GlyphCount(), glyphs + 1);
}

TEST_F(UiFontTest, PaintsPlaceholderGlyphsFromTheAtlas) {
  UiFont font("");
  font.Build();
  // Somewhere inside a 40 px "H" there is ink; far outside there is none.
  float ink = 0.0f;
  for (int y = -15; y <= 15; y += 3)
    for (int x = -15; x <= 15; x += 3) ink += font.TextCoverage("H", 40.0f, x, y);
  EXPECT_GT(ink, 1.0f);
  EXPECT_EQ(font.TextCoverage("H", 40.0f, 100.0f, 100.0f), 0.0f);
}

}  // namespace

namespace {

// The window builds the font on a start-up thread before any ImGui context exists; the
// context it makes then takes the finished atlas over.
TEST(UiFontBuild, BuildsTheAssetTextsIntoAnAtlasOfItsOwnOnAnotherThread) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path() / "Sign.json") << R"({"text": "殡仪馆"})";
  ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
  std::future<backend::UiFontBuild> building =
      std::async(std::launch::async, [&dir] { return UiFont::BuildForAssets(dir.Str()); });
  backend::UiFontBuild built = building.get();
  ASSERT_NE(built.atlas, nullptr);
  EXPECT_EQ(built.problem, "");
  EXPECT_FALSE(built.font.NeedsBuild());
  EXPECT_NE(built.font.Glyph(U'$'), nullptr);
  if (built.font.HasCjk()) {
    EXPECT_NE(built.font.Glyph(U'殡'), nullptr);
  }

  ImGui::CreateContext(built.atlas.get());
  EXPECT_EQ(ImGui::GetIO().Fonts, built.atlas.get());
  ImGui::DestroyContext();
}

}  // namespace
