// Where the window opens: the portrait default shrunk (its shape kept) to fit the display, a
// remembered placement kept only while it is still on a display, and the stored text form.
#include <gtest/gtest.h>

#include "platform/backend/window/WindowPlacement.h"

namespace {

using backend::FitInto;
using backend::OnADisplay;
using backend::ParsePlacement;
using backend::PlacementText;
using backend::ScreenArea;
using backend::WindowPlacement;
using backend::WindowSize;

TEST(WindowPlacement, TheDefaultWindowFitsTheDisplayWithItsFrameAndKeepsItsShape) {
  struct Case {
    ScreenArea display;
    WindowSize expected;
  };
  const Case cases[] = {
      {{0, 0, 1280, 800}, {423, 752}},   // laptop: 540 x 960 would stand off the top
      {{0, 27, 1280, 773}, {407, 725}},  // the same under a top panel
      {{0, 0, 1920, 1080}, {540, 960}},  // room enough: the phone's own size
      {{0, 0, 1280, 1024}, {540, 960}},
      {{0, 0, 300, 2000}, {284, 504}},  // narrow: the width decides
  };
  for (const Case& c : cases) {
    const WindowPlacement p = FitInto({540, 960}, c.display);
    EXPECT_EQ(p.size.width, c.expected.width) << c.display.height;
    EXPECT_EQ(p.size.height, c.expected.height) << c.display.height;
    EXPECT_NEAR(static_cast<double>(p.size.width) / p.size.height, 540.0 / 960.0, 0.003);
    // Inside the display with room for the title bar above it.
    EXPECT_GE(p.x, c.display.x);
    EXPECT_LE(p.x + p.size.width, c.display.x + c.display.width);
    EXPECT_GE(p.y - c.display.y, backend::kFrameAllowanceY / 2);
    EXPECT_LE(p.y + p.size.height, c.display.y + c.display.height);
  }
}

TEST(WindowPlacement, ARememberedPlacementCountsWhileThePlayerCanStillTakeHoldOfIt) {
  const std::vector<ScreenArea> displays = {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
  struct Case {
    WindowPlacement placement;
    bool usable;
  };
  const Case cases[] = {
      {{100, 40, {423, 752}}, true},   {{1500, 60, {540, 960}}, true},  // on the second display
      {{1200, 40, {423, 752}}, true},                                   // across both
      {{-300, 40, {423, 752}}, true},   // partly off the left edge, 123 pixels still on
      {{-380, 40, {423, 752}}, false},  // 43 pixels left: nothing to take hold of
      {{100, -20, {423, 752}}, false},  // its top above every display
      {{100, 760, {423, 752}}, false},  // its top at the bottom edge
      {{5000, 40, {423, 752}}, false},  // where a display was unplugged
      {{0, 0, {2000, 752}}, false},     // wider than any display
      {{0, 0, {540, 1100}}, false},     // taller than any display
  };
  for (const Case& c : cases)
    EXPECT_EQ(OnADisplay(c.placement, displays), c.usable) << PlacementText(c.placement);
}

TEST(WindowPlacement, ItsTextReadsBackAndAnythingElseIsRefused) {
  for (const WindowPlacement& p :
       {WindowPlacement{428, 24, {423, 752}}, WindowPlacement{-12, 0, {64, 64}},
        WindowPlacement{1300, -5, {1920, 1080}}}) {
    const auto back = ParsePlacement(PlacementText(p));
    ASSERT_TRUE(back) << PlacementText(p);
    EXPECT_EQ(back->x, p.x);
    EXPECT_EQ(back->y, p.y);
    EXPECT_EQ(back->size.width, p.size.width);
    EXPECT_EQ(back->size.height, p.size.height);
  }
  EXPECT_EQ(PlacementText({428, 24, {423, 752}}), "423x752+428+24");
  EXPECT_EQ(PlacementText({-12, 0, {423, 752}}), "423x752-12+0");
  for (const char* bad :
       {"", "423x752", "423x752+1", "423x752+1+2+3", "423x752+1+2 ", "x752+1+2", "-423x752+1+2",
        "423x-752+1+2", "63x752+1+2", "423x752+a+2", "wide", "99999999999x752+1+2"})
    EXPECT_FALSE(ParsePlacement(bad)) << bad;
}

}  // namespace
