// World texts in the window: the pads' labels read in the interface's language (the game's
// own words stay what the game sets; the window shows their captions), and world texts keep
// their size relative to the world in portrait and landscape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/backend/window/ImGuiUi.h"
#include "platform/backend/window/WorldCaptions.h"
#include "support/TempDir.h"

namespace {

using backend::WorldCaptions;

bool HasCjk(const std::string& utf8) {
  // Lead bytes 0xE4..0xE9 start the common CJK ideographs (U+4E00..U+9FFF).
  for (unsigned char c : utf8)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

TEST(WorldCaptions, EveryPadLabelTheGameSetsHasAChineseCaption) {
  backend::InstallJsonCodec();
  std::string problem;
  const WorldCaptions captions = WorldCaptions::Load(QA_ASSET_DIR, problem);
  EXPECT_EQ(problem, "");
  for (const char* label : {"Cemetery", "VIP\nCemetery", "Conveyor", "Staffoffice", "Bossoffice",
                            "PiggyBank", "Incinerator"}) {
    const std::string* caption = captions.Find(label);
    ASSERT_TRUE(caption) << label;
    EXPECT_TRUE(HasCjk(*caption)) << label << " -> " << *caption;
  }
  EXPECT_EQ(*captions.Find("VIP\nCemetery"), "VIP\n墓地");
  EXPECT_EQ(captions.Find("$100"), nullptr) << "prices are drawn as they stand";
}

TEST(WorldCaptions, AMissingOrBrokenTableIsSaidAndShowsTextsAsTheyStand) {
  backend::InstallJsonCodec();
  testing_support::TempDir dir;
  struct Case {
    const char* content;  // nullptr: no file
    const char* problem;
  };
  const Case cases[] = {
      {nullptr, "cannot be read"},
      {"{\"captions\": [1, 2]}", "is not a {\"captions\": {...}} table"},
      {"not json", "is not a {\"captions\": {...}} table"},
      {"{\"captions\": {\"Conveyor\": 3, \"Cemetery\": \"墓地\"}}",
       "the caption of \"Conveyor\" is not a text"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.Path() / "Captions.json");
    if (c.content) std::ofstream(dir.Path() / "Captions.json") << c.content;
    std::string problem;
    const WorldCaptions captions = WorldCaptions::Load(dir.Str(), problem);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(captions.Find("Conveyor"), nullptr);
  }
}

TEST(WorldLabelScale, FollowsTheWorldWhichGrowsWithTheScreensHeight) {
  using backend::ImGuiUi;
  // The phone's portrait screen: canvas size at the reference depth, half a pixel per unit.
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(960, ImGuiUi::kLabelReferenceDepth), 0.5f);
  // A 1280 x 720 window shows the world at 720/960 of the portrait size; its texts too.
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(720, ImGuiUi::kLabelReferenceDepth), 0.375f);
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(960, 2 * ImGuiUi::kLabelReferenceDepth), 0.25f);
}

}  // namespace
