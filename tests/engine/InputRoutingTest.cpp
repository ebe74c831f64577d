#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/FloatingJoystick.h"

namespace {

using engine::Vector2;

// A full-screen joystick behind one 200 x 100 button at the canvas centre; on the 540 x 960
// screen the button covers pixels (220..320, 455..505).
class InputRouting : public ui_test::UITestScene {
 protected:
  InputRouting() {
    engine::UIRect& area = AddRect("Joystick", nullptr, {0, 0}, {0, 0}, {0, 0});
    area.SetAnchors({0, 0}, {1, 1});
    joystick = &area.gameObject().AddComponent<engine::FloatingJoystick>();
    joystick->MoveStart.Add([this] { ++starts; });
    joystick->MoveEnd.Add([this] { ++ends; });
    button = &AddButton("Button", nullptr, {0, 0}, {200, 100}, &clicks);
  }

  engine::FloatingJoystick* joystick = nullptr;
  engine::UIButton* button = nullptr;
  int clicks = 0, starts = 0, ends = 0;
};

const Vector2 kOnButton{270, 480};
const Vector2 kOffButton{270, 200};

TEST_F(InputRouting, APressOnAButtonClicksOnReleaseAndNeverStartsTheJoystick) {
  Press(kOnButton);
  Frame(2);
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(clicks, 0);  // a click needs the release
  Drag({kOnButton.x + 40, kOnButton.y});
  Lift({kOnButton.x + 40, kOnButton.y});
  Frame(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ends, 0);
}

TEST_F(InputRouting, ReleasingOutsideTheButtonCancelsTheClick) {
  Press(kOnButton);
  Drag(kOffButton);
  Lift(kOffButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 0);
}

TEST_F(InputRouting, APressBesideTheButtonStartsTheJoystick) {
  Press(kOffButton);
  Lift(kOffButton);
  Frame(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouting, ANonInteractableButtonPassesThePressToTheJoystick) {
  button->interactable = false;
  Press(kOnButton);
  Frame(1);
  EXPECT_EQ(starts, 1);
  button->interactable = true;  // the press stays the joystick's
  Lift(kOnButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(InputRouting, AButtonHiddenWhilePressedClicksNothing) {
  Press(kOnButton);
  Frame(1);
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  Lift(kOnButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 0);  // the lifted finger belongs to no one
}

TEST_F(InputRouting, ASwitchedOffButtonIsNotHit) {
  button->SetEnabled(false);
  Press(kOnButton);
  Lift(kOnButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 1);
}

TEST_F(InputRouting, TwoFingersPressAButtonAndSteerAtOnce) {
  Press(kOffButton, 1);
  Press(kOnButton, 2);
  Lift(kOnButton, 2);
  Frame(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(joystick->HeldByFinger());
}

TEST_F(InputRouting, EventsWaitForTheNextFrame) {
  Press(kOnButton);
  Lift(kOnButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(engine.GetInput().PendingEvents(), 2u);
  Frame(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.GetInput().PendingEvents(), 0u);
}

}  // namespace
