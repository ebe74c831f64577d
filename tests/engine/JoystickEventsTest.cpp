/*
 * Drives a floating joystick by fingers, keys, a gamepad stick and the scripted stick, and
 * compares the events it raises with expected text. Input is queued first and takes effect when a
 * frame runs; start and end come from the routing of that input, while moving and rotate are
 * raised as a pair in each physics step with the stick beyond its dead zone. The listeners append
 * to one shared list, which a test takes and empties between its stages, so each comparison covers
 * the events since the last one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/engine/FloatingJoystick.h"

namespace {

using engine::FloatingJoystick;
using engine::Key;
using engine::Vector2;

// Records the joystick's events as text, in order: "start", "moving 1,0", "rotate 90", "end".
class JoystickEvents : public ui_test::UITestScene {
 protected:
  JoystickEvents() {
    engine::UIRect& area = AddRect("Joystick", nullptr, {0, 0}, {0, 0}, {0, 0});
    area.SetAnchors({0, 0}, {1, 1});
    // Background and Handle are in place before the joystick component is attached. Their names
    // matter too: a test below looks them up by path.
    joystickObject = &area.gameObject();
    // The background is 200 canvas units wide: a radius of 50 pixels on the 540 x 960 screen.
    engine::UIRect& background =
        AddRect("Background", joystickObject, {0.5f, 0.5f}, {0, 0}, {200, 200});
    AddRect("Handle", &background.gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    joystick = &joystickObject->AddComponent<FloatingJoystick>();
    Subscribe();
  }

  // The handles are kept in the order start, moving, rotate, end, which the unsubscribing test
  // depends on.
  void Subscribe() {
    handles[0] = joystick->MoveStart.Add([this] { heard.push_back("start"); });
    handles[1] = joystick->Moving.Add([this](Vector2 v) {
      char text[64];
      // Two decimals and whole degrees hide rounding noise: 0.7071 becomes 0.71 and 36.87 becomes
      // 37. A negative zero would print as -0.00 and fail the comparison.
      std::snprintf(text, sizeof text, "moving %.2f,%.2f", static_cast<double>(v.x),
                    static_cast<double>(v.y));
      heard.push_back(text);
    });
    handles[2] = joystick->Rotate.Add([this](float a) {
      heard.push_back("rotate " + std::to_string(static_cast<int>(std::lround(a))));
    });
    handles[3] = joystick->MoveEnd.Add([this] { heard.push_back("end"); });
  }

  // Swapping with an empty list hands the events over and leaves the fixture's list empty for the
  // next stage.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }

  using Events = std::vector<std::string>;
  engine::GameObject* joystickObject = nullptr;
  FloatingJoystick* joystick = nullptr;
  engine::SignalHandle handles[4] = {};
  Events heard;
};

// The stick's centre is wherever the finger lands, so drags are written as offsets from this
// point.
const Vector2 kCentre{270, 300};

TEST_F(JoystickEvents, DragRaisesStartThenMovingAndRotateAtEveryStepThenEnd) {
  Press(kCentre);
  Drag({kCentre.x + 30, kCentre.y});
  Frame(2);
  // Two physics steps give one start and two pairs of moving and rotate, though the finger moved
  // just once.
  EXPECT_EQ(Take(),
            (Events{"start", "moving 1.00,0.00", "rotate 90", "moving 1.00,0.00", "rotate 90"}));
  Frame(3);
  EXPECT_EQ(Take().size(), 6u);  // three more steps, two events each
  Lift({kCentre.x + 30, kCentre.y});
  // Two more steps run here but add no movement: the release is routed before the physics steps.
  Frame(2);
  EXPECT_EQ(Take(), (Events{"end"}));
}

TEST_F(JoystickEvents, AStickHeldAtItsCentreStartsButDoesNotMove) {
  Press(kCentre);
  Drag({kCentre.x + 2, kCentre.y});  // 2 of 50 pixels: inside the dead zone
  // Holding and moving are separate: the press alone raises start, and the dead zone holds back
  // moving and rotate.
  Frame(3);
  EXPECT_EQ(Take(), (Events{"start"}));
  Drag({kCentre.x, kCentre.y - 10});  // a fifth of the way down: beyond it
  Frame(1);
  // A fifth of the travel is reported as a full -1, for the event carries the direction and not
  // the strength.
  EXPECT_EQ(Take(), (Events{"moving 0.00,-1.00", "rotate 180"}));
}

TEST_F(JoystickEvents, AnglesAreDegreesClockwiseFromScreenUp) {
  struct Case {
    Vector2 drag;
    int angle;
  };
  const Case cases[] = {{{0, 40}, 0},     {{40, 0}, 90},    {{-40, 0}, -90},   {{30, 30}, 45},
                        {{-30, 30}, -45}, {{30, -30}, 135}, {{-30, -30}, -135}};
  for (const Case& c : cases) {
    Press(kCentre);
    Drag({kCentre.x + c.drag.x, kCentre.y + c.drag.y});
    Frame(1);
    Lift(kCentre);
    // Routes the release without a physics step, so it adds end and no further pair.
    Frame(0);
    Events got = Take();
    // start, moving, rotate and end, which puts the angle at index 2; the assertion also guards
    // that access.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2], "rotate " + std::to_string(c.angle)) << c.drag.x << "," << c.drag.y;
  }
  // Straight down is +-180.
  EXPECT_NEAR(std::fabs(FloatingJoystick::AngleOf({0, -1})), 180.0f, 1e-4f);
}

TEST_F(JoystickEvents, MovingReportsAUnitDirectionWhateverTheDeflection) {
  Press(kCentre);
  Drag({kCentre.x + 12, kCentre.y + 16});  // 20 of 50 pixels, a 3-4-5 triangle
  Frame(1);
  // 12/20 and 16/20 give 0.60 and 0.80, and the angle from straight up is 36.87 degrees, rounded
  // to 37.
  EXPECT_EQ(Take(), (Events{"start", "moving 0.60,0.80", "rotate 37"}));
  Drag({kCentre.x + 300, kCentre.y + 400});  // far beyond the rim
  Frame(1);
  EXPECT_EQ(Take(), (Events{"moving 0.60,0.80", "rotate 37"}));
}

TEST_F(JoystickEvents, KeysStartOnTheFirstPressAndEndWhenAllAreReleased) {
  engine::Input& input = engine.GetInput();
  input.PushKey(Key::W, true);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"start", "moving 0.00,1.00", "rotate 0"}));
  // Up and right together give (1, 1), scaled to unit length: 0.71 each. The stick is already
  // held, so no second start is raised.
  input.PushKey(Key::ArrowRight, true);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"moving 0.71,0.71", "rotate 45"}));
  input.PushKey(Key::W, false);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"moving 1.00,0.00", "rotate 90"}));
  input.PushKey(Key::ArrowRight, false);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"end"}));
}

// The two keys cancel to no direction at all, yet they count as holding: start is raised, and
// neither moving nor end follows.
TEST_F(JoystickEvents, OpposedKeysHoldTheStickWithoutMoving) {
  engine::Input& input = engine.GetInput();
  input.PushKey(Key::A, true);
  input.PushKey(Key::D, true);
  Frame(2);
  EXPECT_EQ(Take(), (Events{"start"}));
}

TEST_F(JoystickEvents, GamepadStickBeyondItsDeadZoneSteers) {
  engine::Input& input = engine.GetInput();
  // The length is about 0.07, inside the dead zone. Unlike a resting finger, a gamepad stick in
  // there does not raise start.
  input.SetGamepadStick({0.05f, 0.05f});
  Frame(1);
  EXPECT_TRUE(Take().empty());
  input.SetGamepadStick({-0.5f, 0.0f});
  Frame(1);
  EXPECT_EQ(Take(), (Events{"start", "moving -1.00,0.00", "rotate -90"}));
  input.SetGamepadStick({0.0f, 0.0f});
  Frame(1);
  EXPECT_EQ(Take(), (Events{"end"}));
}

// Key and finger arrive in the same frame and give one start, with the finger's direction. When
// the finger lifts, the key takes over without an end and a new start in between.
TEST_F(JoystickEvents, AFingerOutranksKeysAndASecondFingerIsIgnored) {
  engine::Input& input = engine.GetInput();
  input.PushKey(Key::W, true);
  Press(kCentre);
  Drag({kCentre.x - 30, kCentre.y});
  Press({400, 700}, 7);
  Drag({400, 800}, 7);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"start", "moving -1.00,0.00", "rotate -90"}));
  Lift(kCentre);  // the key still holds the stick
  Lift({400, 800}, 7);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"moving 0.00,1.00", "rotate 0"}));
}

TEST_F(JoystickEvents, ScenarioStickGoesThroughTheSamePath) {
  engine::Input& input = engine.GetInput();
  // Angles are in the same degrees as the rotate event: 90 is right, and -135 is down and to the
  // left. The scripted stick is a real finger to the joystick, hence HeldByFinger below.
  input.HoldStick(90.0f);
  EXPECT_EQ(input.PendingEvents(), 2u);  // a press and a drag, routed next frame
  Frame(2);
  EXPECT_EQ(Take(),
            (Events{"start", "moving 1.00,0.00", "rotate 90", "moving 1.00,0.00", "rotate 90"}));
  EXPECT_TRUE(joystick->HeldByFinger());
  input.SteerStick(-135.0f);
  Frame(1);
  EXPECT_EQ(Take(), (Events{"moving -0.71,-0.71", "rotate -135"}));
  input.ReleaseStick();
  Frame(1);
  EXPECT_EQ(Take(), (Events{"end"}));
}

TEST_F(JoystickEvents, ScenarioStickPressesBesideAButtonNotOnIt) {
  int clicks = 0;
  // Covers the lower middle of the screen, where a thumb would rest first.
  AddButton("Big", nullptr, {0, -480}, {400, 400}, &clicks);
  // At two canvas units to the pixel, the button covers pixels (170..370, 140..340). The press has
  // to land outside that square, or the joystick would hear nothing and the button would count a
  // click.
  engine.GetInput().HoldStick(0.0f);
  Frame(1);
  engine.GetInput().ReleaseStick();
  Frame(1);
  EXPECT_EQ(Take(), (Events{"start", "moving 0.00,1.00", "rotate 0", "end"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(JoystickEvents, BackgroundShowsAtThePressAndHandleFollowsTheFinger) {
  engine::GameObject* background = joystickObject->FindChild("Background");
  engine::GameObject* handle = joystickObject->FindChild("Background/Handle");
  EXPECT_FALSE(background->ActiveSelf());
  Press(kCentre);
  // 200 pixels is four times the radius, so the handle stops 50 pixels above the centre.
  Drag({kCentre.x, kCentre.y + 200});
  // No physics step is needed: the picture follows the finger as the events are routed.
  Frame(0);
  EXPECT_TRUE(background->ActiveSelf());
  EXPECT_FLOAT_EQ(background->transform().Position().x, kCentre.x);
  EXPECT_FLOAT_EQ(background->transform().Position().y, kCentre.y);
  EXPECT_FLOAT_EQ(handle->transform().Position().y, kCentre.y + 50);  // held at the rim
  Lift(kCentre);
  Frame(0);
  EXPECT_FALSE(background->ActiveSelf());
}

TEST_F(JoystickEvents, UnsubscribedListenersHearNothing) {
  // Each signal takes back the handle that it gave out itself, so the indexes must match those in
  // Subscribe.
  joystick->MoveStart.Remove(handles[0]);
  joystick->Moving.Remove(handles[1]);
  joystick->Rotate.Remove(handles[2]);
  joystick->MoveEnd.Remove(handles[3]);
  Press(kCentre);
  Drag({kCentre.x, kCentre.y + 40});
  Frame(2);
  Lift(kCentre);
  Frame(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(JoystickEvents, AHiddenJoystickTakesNoPresses) {
  joystickObject->SetActive(false);
  Press(kCentre);
  Drag({kCentre.x, kCentre.y + 40});
  Frame(2);
  EXPECT_TRUE(Take().empty());
  // Hiding the joystick also withdraws it from the input, which then has no joystick to offer.
  EXPECT_EQ(engine.GetInput().Joystick(), nullptr);
}

}  // namespace
