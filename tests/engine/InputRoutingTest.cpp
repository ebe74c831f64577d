/*
 * Plays pointer presses, drags and lifts against a button lying over a joystick, and checks which
 * of the two gets them. Pointer events are queued and handed out when a frame runs, so a test
 * first queues its events, then runs a frame, then reads the counters that the button and the
 * joystick's signals raise. The owner of a press is settled when the finger goes down and kept
 * until it lifts. Presses that go past the buttons may also count as taps, which are listed for a
 * single frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "platform/engine/FloatingJoystick.h"

namespace {

using engine::Vector2;

// A full-screen joystick behind one 200 x 100 button at the canvas centre; on the 540 x 960
// screen the button covers pixels (220..320, 455..505).
class InputRouting : public ui_test::UITestScene {
 protected:
  // The two areas overlap by design: the tests rely on the button winning where both lie under the
  // finger, and on the joystick getting everything else.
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

// The middle of the 540 x 960 screen, and a point 255 pixels below the button's lower edge.
const Vector2 kOnButton{270, 480};
const Vector2 kOffButton{270, 200};

TEST_F(InputRouting, APressOnAButtonClicksOnReleaseAndNeverStartsTheJoystick) {
  Press(kOnButton);
  Frame(2);
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(clicks, 0);  // a click needs the release
  // 40 pixels to the right is x = 310, still inside the button's 220..320, so the release counts
  // as a click.
  Drag({kOnButton.x + 40, kOnButton.y});
  Lift({kOnButton.x + 40, kOnButton.y});
  Frame(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ends, 0);
}

// The finger ends up over the joystick's area, but the joystick does not take over a press that
// began on the button, so neither of them reacts.
TEST_F(InputRouting, ReleasingOutsideTheButtonCancelsTheClick) {
  Press(kOnButton);
  Drag(kOffButton);
  Lift(kOffButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 0);
}

TEST_F(InputRouting, APressBesideTheButtonStartsTheJoystick) {
  // Press and release reach the joystick in one frame, and it still raises both its start and its
  // end.
  Press(kOffButton);
  Lift(kOffButton);
  Frame(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputRouting, ANonInteractableButtonPassesThePressToTheJoystick) {
  // Ownership is decided at the press: a button that becomes interactable again under a finger
  // already down gets no click from its release.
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
  // Hiding drops the press for good. When the finger lifts, the button is visible again and under
  // it, so a click here would mean the old press had survived.
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  Lift(kOnButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 0);  // the lifted finger belongs to no one
}

TEST_F(InputRouting, ASwitchedOffButtonIsNotHit) {
  // Switches off the component while its object stays active; the press then falls through to the
  // joystick, just as with a button that is not interactable.
  button->SetEnabled(false);
  Press(kOnButton);
  Lift(kOnButton);
  Frame(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(starts, 1);
}

// Each finger has its own owner, so lifting finger 2 clicks the button while finger 1 goes on
// holding the stick.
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
  // A frame without any physics step still routes the queue: routing belongs to the frame, not to
  // the step.
  Frame(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.GetInput().PendingEvents(), 0u);
}

// Taps are the short, still presses that went past the buttons; the world hears only those.
TEST_F(InputRouting, OnlyAShortStillPressBesideTheButtonsIsATap) {
  using engine::PointerPhase;
  struct Event {
    PointerPhase phase;
    Vector2 at;
    int stepsBefore = 0;  // physics steps run before the event
  };
  struct Case {
    const char* name;
    std::vector<Event> events;
    bool tap;
  };
  const Vector2 nudged{kOffButton.x + 3, kOffButton.y};    // within a tenth of the stick's travel
  const Vector2 dragged{kOffButton.x + 30, kOffButton.y};  // well beyond it
  const Case cases[] = {
      {"press and release at once",
       {{PointerPhase::Down, kOffButton}, {PointerPhase::Up, kOffButton}},
       true},
      {"a finger that shakes a little",
       {{PointerPhase::Down, kOffButton}, {PointerPhase::Move, nudged}, {PointerPhase::Up, nudged}},
       true},
      {"a drag that came back",
       {{PointerPhase::Down, kOffButton},
        {PointerPhase::Move, dragged},
        {PointerPhase::Move, kOffButton},
        {PointerPhase::Up, kOffButton}},
       false},
      {"a hold of 0.6 s",
       {{PointerPhase::Down, kOffButton}, {PointerPhase::Up, kOffButton, 30}},
       false},
      {"a press on the button",
       {{PointerPhase::Down, kOnButton}, {PointerPhase::Up, kOnButton}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame(1);
    for (const Event& e : c.events) {
      // 30 steps of 0.02 s make the hold of 0.6 s. The press is routed first, so the whole wait
      // falls between press and release.
      if (e.stepsBefore > 0) {
        Frame(1);  // routes what came before, then the wait
        Frame(e.stepsBefore);
      }
      // All cases share one pointer, so each must end with an Up, or the next would begin with the
      // finger still down.
      engine.GetInput().PushPointer(e.phase, engine::Input::kMousePointer, e.at);
    }
    Frame(1);
    const std::vector<Vector2>& taps = engine.GetInput().Taps();
    // Checked before another frame runs, because the next one empties the list.
    ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
    Frame(1);
    EXPECT_TRUE(engine.GetInput().Taps().empty()) << "a tap lasts one frame";
  }
  // A scenario's tap is a quick second finger, beside a finger that steers.
  Press(kOffButton, 1);
  // The point lies outside the button, and finger 1 is still down: the tap must neither need that
  // finger nor let go of it.
  engine.GetInput().Tap({100, 700});
  Frame(1);
  ASSERT_EQ(engine.GetInput().Taps().size(), 1u);
  EXPECT_EQ(engine.GetInput().Taps()[0], (Vector2{100, 700}));
  EXPECT_TRUE(joystick->HeldByFinger());
}

}  // namespace
