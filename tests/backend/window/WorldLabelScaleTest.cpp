// World texts in the window keep their size relative to the world in portrait and landscape.
#include <gtest/gtest.h>

#include "platform/backend/window/ImGuiUi.h"

namespace {

TEST(WorldLabelScale, FollowsTheWorldWhichGrowsWithTheScreensHeight) {
  using backend::ImGuiUi;
  // The phone's portrait screen: canvas size at the reference depth, half a pixel per unit.
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(960, ImGuiUi::kLabelReferenceDepth), 0.5f);
  // A 1280 x 720 window shows the world at 720/960 of the portrait size; its texts too.
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(720, ImGuiUi::kLabelReferenceDepth), 0.375f);
  EXPECT_FLOAT_EQ(ImGuiUi::WorldLabelScale(960, 2 * ImGuiUi::kLabelReferenceDepth), 0.25f);
}

}  // namespace
