// An interface template read from a file by the real loader: rectangles laid out under the
// canvas, scene-bound clicks, and the joystick it carries.
#include <gtest/gtest.h>

#include "ResourcesFixture.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

namespace qa_test {
namespace {

using engine::GameObject;
using engine::Rect;

class HudCounter : public engine::Behaviour {
 public:
  HudCounter() {
    DefineOperation("Count", [this] { ++count; });
  }
  int count = 0;
};

class UIModelTemplate : public ResourcesTest {
 protected:
  UIModelTemplate() {
    resources().Components().Register<HudCounter>("HudCounter");
    canvas = &GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    hud = &resources().Instantiate("Prefabs/Test/Hud", &canvas->transform());
  }

  void ExpectRect(const char* path, Rect expected) {
    Rect r = hud->FindChild(path)->GetComponent<engine::UIRect>()->ScreenRect();
    EXPECT_NEAR(r.x, expected.x, 0.01f) << path;
    EXPECT_NEAR(r.y, expected.y, 0.01f) << path;
    EXPECT_NEAR(r.width, expected.width, 0.01f) << path;
    EXPECT_NEAR(r.height, expected.height, 0.01f) << path;
  }

  GameObject* canvas = nullptr;
  GameObject* hud = nullptr;
};

TEST_F(UIModelTemplate, LaysOutTheTemplateUnderTheCanvasAsSoonAsItIsMade) {
  ExpectRect("Gold", {20, 960 - 20 - 40, 150, 40});
  ExpectRect("Close", {530 - 60, 950 - 60, 60, 60});
  auto* gold = hud->FindChild("Gold")->GetComponent<engine::UIText>();
  EXPECT_EQ(gold->Text(), "$0");
  EXPECT_EQ(gold->Alignment(), engine::TextAnchor::MiddleLeft);
  // A wider window keeps the close button in its corner.
  engine::Screen::SetSize(1280, 720);
  engine_.RunFrame(0.02f);
  const float s = 720.0f / 1080.0f;
  ExpectRect("Close", {1280 - 140 * s, 720 - 140 * s, 120 * s, 120 * s});
}

// The pool makes objects at the root and the factory re-parents them under the canvas
// without keeping their world position.
TEST_F(UIModelTemplate, APanelMadeAtTheRootTakesTheCanvasLayoutWhenReparented) {
  GameObject& pooled = resources().Instantiate("Prefabs/Test/Hud");
  pooled.transform().SetParent(&canvas->transform(), false);
  hud = &pooled;
  ExpectRect("Gold", {20, 960 - 20 - 40, 150, 40});
  ExpectRect("Close", {530 - 60, 950 - 60, 60, 60});
  // Keeping the world position keeps the screen position under the new parent.
  GameObject* close = hud->FindChild("Close");
  close->transform().SetParent(&hud->FindChild("Gold")->transform(), true);
  ExpectRect("Gold/Close", {530 - 60, 950 - 60, 60, 60});
  engine_.RunFrame(0.02f);
  ExpectRect("Gold/Close", {530 - 60, 950 - 60, 60, 60});
}

TEST_F(UIModelTemplate, ClicksRunTheOperationBoundInTheTemplate) {
  auto* counter = hud->GetComponent<HudCounter>();
  EXPECT_TRUE(engine::UI::Click("Canvas/Hud/Close").Clicked());
  EXPECT_EQ(counter->count, 1);
  // A tap on the button's centre clicks it too, and the joystick stays still.
  auto* joystick = hud->FindChild("Joystick")->GetComponent<engine::FloatingJoystick>();
  int starts = 0;
  joystick->MoveStart.Add([&] { ++starts; });
  engine::Input& input = engine_.GetInput();
  input.PushPointer(engine::PointerPhase::Down, 0, {500, 920});
  input.PushPointer(engine::PointerPhase::Up, 0, {500, 920});
  engine_.RunFrame(0.02f);
  EXPECT_EQ(counter->count, 2);
  EXPECT_EQ(starts, 0);
  // Anywhere else steers; the background of 300 units is a 75-pixel radius.
  EXPECT_FLOAT_EQ(joystick->RadiusPixels(), 75.0f);
  input.HoldStick(0.0f);
  engine_.RunFrame(0.02f);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(hud->FindChild("Joystick/Background")->ActiveSelf());
}

}  // namespace
}  // namespace qa_test
