/*
 * Checks the screen pixels that UI rectangles get from their anchors, pivot, offset and size on
 * several screen sizes. The tests add rectangles below the fixture's one canvas, then change the
 * screen, a transform or some fields and compare the resulting screen rectangle. Canvas units
 * times the canvas scale give pixels; the scale is 0.5 on the 540 x 960 starting screen, so
 * expected pixels there are half the units set. SetScreen lays out at once, while the list test
 * runs a frame to do so.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "platform/engine/JsonFields.h"
#include "platform/engine/UIListLayout.h"
#include "platform/engine/UISystem.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Compares within a hundredth of a pixel, because scales such as 720 / 1080 have no exact float
// value.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class UIModelLayout : public ui_test::UITestScene {
 protected:
  // The refresh lays the interface out for the new size right away, so a test can read rectangles
  // without running a frame.
  void SetScreen(int w, int h) {
    engine::Screen::SetSize(w, h);
    engine.GetUI().Refresh();
  }
};

TEST_F(UIModelLayout, CanvasScalesByTheShorterSide) {
  struct Case {
    int w, h;
    float scale;
    Vector2 size;  // canvas units
  };
  // The shorter side is measured against 1080 units: 540 / 1080 gives 0.5, and 1280 / (720 / 1080)
  // gives a canvas 1920 units wide.
  const Case cases[] = {{540, 960, 0.5f, {1080, 1920}},
                        {1280, 720, 720.0f / 1080.0f, {1920, 1080}},
                        {1080, 1920, 1.0f, {1080, 1920}}};
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.01f);
    EXPECT_FLOAT_EQ(canvasObject->transform().Position().x, c.w * 0.5f);
    EXPECT_FLOAT_EQ(canvasObject->transform().Position().y, c.h * 0.5f);
  }
}

// A 200 x 100 money panel in the top-right corner, 20 units in and 30 down.
TEST_F(UIModelLayout, CornerAnchoredRectKeepsToItsCornerOnEveryScreen) {
  engine::UIRect& money = AddRect("Money", nullptr, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
  struct Case {
    int w, h;
    Rect screen;
  };
  const float s = 720.0f / 1080.0f;
  // With the pivot on the same corner as the anchor, the first case puts the right edge at 540 -
  // 20 * 0.5 = 530 and the left edge 100 pixels before it, which is 540 - 110.
  const Case cases[] = {
      {540, 960, {540 - 110, 960 - 65, 100, 50}},
      {1280, 720, {1280 - 220 * s, 720 - 130 * s, 200 * s, 100 * s}},
  };
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    ExpectRect(money.ScreenRect(), c.screen);
    EXPECT_EQ(money.AnchoredPosition(), (Vector2{-20, -30}));
  }
}

TEST_F(UIModelLayout, StretchedRectsFollowTheirParentsSize) {
  // Once the anchors span the parent, the size is a difference from the parent's size: 1080 - 40 =
  // 1040 units, or 520 pixels, with 10 pixels free on both sides.
  engine::UIRect& panel = AddRect("Panel", nullptr, {0, 0}, {0, 0}, {-40, -40});
  panel.SetAnchors({0, 0}, {1, 1});
  // A bottom bar inside the panel: full width, 100 units high, on the panel's bottom edge.
  engine::UIRect& bar = AddRect("Bar", &panel.gameObject(), {0, 0}, {0, 0}, {0, 100}, {0.5f, 0});
  bar.SetAnchors({0, 0}, {1, 0});
  engine.GetUI().Refresh();
  ExpectRect(panel.ScreenRect(), {10, 10, 520, 940});
  ExpectRect(bar.ScreenRect(), {10, 10, 520, 50});
  SetScreen(1280, 720);
  const float s = 720.0f / 1080.0f;
  ExpectRect(panel.ScreenRect(), {20 * s, 20 * s, 1280 - 40 * s, 720 - 40 * s});
  ExpectRect(bar.ScreenRect(), {20 * s, 20 * s, 1280 - 40 * s, 100 * s});
}

TEST_F(UIModelLayout, WorldPositionIsThePivotsScreenPixelAndAMoveBecomesTheAnchoredPosition) {
  engine::UIRect& icon = AddRect("Icon", nullptr, {0, 1}, {100, -100}, {80, 80});
  engine::Transform& t = icon.transform();
  EXPECT_FLOAT_EQ(t.Position().x, 50.0f);
  EXPECT_FLOAT_EQ(t.Position().y, 910.0f);
  // A coin flies there by world position.
  t.SetPosition({270, 480, 0});
  // The pivot is the middle, so 40 x 40 pixels around (270, 480) start at (250, 460). Measured
  // from the top-left anchor, the offset is 270 / 0.5 = 540 and (480 - 960) / 0.5 = -960.
  ExpectRect(icon.ScreenRect(), {250, 460, 40, 40});
  EXPECT_EQ(icon.AnchoredPosition(), (Vector2{540, -960}));
  // The move survives a later layout pass, and the anchor keeps it on resize.
  SetScreen(1080, 1920);
  EXPECT_FLOAT_EQ(t.Position().x, 540.0f);
  EXPECT_FLOAT_EQ(t.Position().y, 960.0f);
}

TEST_F(UIModelLayout, FieldsReadFromAFileApplyWhenTheObjectWakes) {
  engine::GameObject& go = engine::GameObject::Create("Close", &canvasObject->transform());
  // Attached dormant, so that the fields can be read in before the component wakes and applies
  // them.
  auto& rect = static_cast<engine::UIRect&>(go.AttachDormant(std::make_unique<engine::UIRect>()));
  go.transform().SetLocalPosition({5, 5, 0});  // a template's transform, which the layout overrides
  std::string error;
  engine::JsonValue fields = engine::JsonValue::MakeObject();
  auto pair = [](float x, float y) {
    return engine::JsonValue::MakeArray({engine::JsonValue::Float(x), engine::JsonValue::Float(y)});
  };
  fields.Set("anchorMin", pair(1, 0));
  fields.Set("anchorMax", pair(1, 0));
  fields.Set("pivot", pair(1, 0));
  fields.Set("anchoredPosition", pair(-10, 10));
  fields.Set("sizeDelta", pair(120, 60));
  engine::JsonFieldReader reader(fields);
  rect.Reflect(reader);
  ASSERT_TRUE(reader.Ok());
  go.WakeComponents();
  // The right edge lies 10 units, or 5 pixels, inside 540, and the width is 60 pixels, so the left
  // edge is at 540 - 65.
  ExpectRect(rect.ScreenRect(), {540 - 65, 5, 60, 30});

  engine::JsonFieldWriter writer;
  rect.Reflect(writer);
  // Writing the fields back must give the same names and values that were read, or a saved file
  // would not load alike.
  EXPECT_EQ(writer.Result(), fields);
}

TEST_F(UIModelLayout, AWrongVectorNamesTheField) {
  engine::UIRect& rect = AddRect("Rect", nullptr, {0, 0}, {0, 0}, {10, 10});
  engine::JsonValue fields = engine::JsonValue::MakeObject();
  fields.Set("pivot", engine::JsonValue::MakeArray({engine::JsonValue::Int(1)}));
  engine::JsonFieldReader reader(fields);
  rect.Reflect(reader);
  // One number where two are needed is recorded as an error, and the pivot keeps its earlier
  // value.
  ASSERT_EQ(reader.Errors().size(), 1u);
  EXPECT_NE(reader.Errors()[0].find("pivot"), std::string::npos) << reader.Errors()[0];
  EXPECT_EQ(rect.Pivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(UIModelLayout, ListLayoutStacksChildrenInSiblingOrder) {
  engine::UIRect& list =
      AddRect("Task_Transform", nullptr, {0.5f, 1}, {0, 0}, {600, 800}, {0.5f, 1});
  auto& layout = list.gameObject().AddComponent<engine::UIListLayout>();
  layout.spacing = 10;
  engine::UIRect& a = AddRect("A", &list.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 100});
  engine::UIRect& b = AddRect("B", &list.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 140});
  // A frame of zero seconds still runs the layout. A is 50 pixels high and the spacing 5, so B's
  // top lies 55 below the list's top.
  Frame(0);
  EXPECT_FLOAT_EQ(a.ScreenRect().YMax(), 960.0f);
  EXPECT_FLOAT_EQ(b.ScreenRect().YMax(), 960.0f - 55.0f);
  // A claimable row moves to the top of the list.
  b.transform().SetAsFirstSibling();
  Frame(0);
  EXPECT_FLOAT_EQ(b.ScreenRect().YMax(), 960.0f);
  EXPECT_FLOAT_EQ(a.ScreenRect().YMax(), 960.0f - 75.0f);
  // A hidden row leaves no gap.
  b.gameObject().SetActive(false);
  Frame(0);
  EXPECT_FLOAT_EQ(a.ScreenRect().YMax(), 960.0f);
}

TEST_F(UIModelLayout, NothingIsLaidOutWhileNothingChanges) {
  AddRect("A", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Frame(1);
  // The first frame settles the new rectangle; the count taken after it must then stay the same.
  long long passes = engine.GetUI().LayoutPasses();
  Frame(5);
  EXPECT_EQ(engine.GetUI().LayoutPasses(), passes);
}

}  // namespace
