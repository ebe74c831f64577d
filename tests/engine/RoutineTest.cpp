// Routines: behaviour operations that wait across frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/Recorder.h"

namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitUntil;
using engine_test::Log;
using engine_test::Recorder;

// A quarter is exact in binary, so four frames add up to exactly 1.0 and waits end in a
// predictable frame without rounding slack.
constexpr float kQuarter = 0.25f;

// Writes lines such as "end@5", the event and the frame it happened in. The '@' is also what
// RunQuarters uses to tell these lines from the Recorder's own.
void Note(Log& log, const std::string& what) {
  log.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

// Sets its flag when the routine's frame is destroyed.
struct FrameGuard {
  // Has to outlive the routine, because the destructor writes through it whenever the routine's
  // frame goes away.
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// The log is held by reference across the wait and must outlive the routine; seconds is copied
// into the coroutine's frame.
Routine WaitSeconds(Log& log, float seconds) {
  Note(log, "begin");
  co_await WaitForSeconds{seconds};
  Note(log, "end");
}

// The guard is a local of the coroutine, so its destructor runs both when the loop finishes and
// when the routine is destroyed while suspended.
Routine EveryFrame(Log& log, int count, bool* destroyed) {
  FrameGuard guard{destroyed};
  for (int i = 0; i < count; ++i) {
    co_await NextFrame{};
    Note(log, "tick");
  }
}

// The lambda keeps a reference to the caller's flag, so a change made after the start is seen; the
// flag must live as long as the routine.
Routine Until(Log& log, const bool& flag) {
  co_await WaitUntil{[&flag] { return flag; }};
  Note(log, "until");
}

class Routines : public engine_test::EngineTest {
 protected:
  // Steps one frame of zero length and discards the Recorder's start-up lines. Every test thus
  // begins in frame 1 at game time 0 with an empty log, and the first quarter frame is frame 2.
  Routines() {
    Recorder& r = Recorded("R");
    Frames(1, 0.0f);
    Heard();
    owner = &r;
  }
  // Frames of kQuarter, keeping only the routines' lines.
  Log RunQuarters(int count) {
    Log ran;
    for (int i = 0; i < count; ++i) {
      Frames(1, kQuarter);
      for (std::string& line : Heard())
        if (line.find('@') != std::string::npos) ran.push_back(line);
    }
    return ran;
  }
  Recorder* owner = nullptr;
  bool destroyed = false;
};

// "begin@1" is in the log before any frame is run, so StartRoutine itself executes the body up to
// its first wait.
TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenResumeWhenTheSecondsHavePassed) {
  owner->StartRoutine(WaitSeconds(log, 1.0f));
  EXPECT_EQ(Heard(), (Log{"begin@1"}));
  EXPECT_EQ(RunQuarters(6), (Log{"end@5"}));  // game time 1.0 in frame 5
  EXPECT_EQ(engine.GetInvocations().RoutineCount(), 0u);
}

// At scale 0, frames 2 to 5 add no game time. At scale 2 a single quarter frame adds 0.5, which
// ends the wait in frame 6.
TEST_F(Routines, WaitForSecondsUsesScaledGameTime) {
  owner->StartRoutine(WaitSeconds(log, 0.5f));
  Heard();
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(RunQuarters(4), Log{});
  engine::Time::SetTimeScale(2.0f);
  EXPECT_EQ(RunQuarters(1), (Log{"end@6"}));
}

// A wait of zero seconds still suspends until frame 2. Within a frame the routines resume in the
// order they were started, so "end@2" precedes "tick@2".
TEST_F(Routines, AZeroWaitAndNextFrameResumeOnTheFollowingFrame) {
  owner->StartRoutine(WaitSeconds(log, 0.0f));
  owner->StartRoutine(EveryFrame(log, 3, &destroyed));
  Heard();
  EXPECT_EQ(RunQuarters(4), (Log{"end@2", "tick@2", "tick@3", "tick@4"}));
  EXPECT_TRUE(destroyed);
}

TEST_F(Routines, NextFrameFromInsideUpdateWaitsForTheNextFramesPass) {
  // Runs in frame 2's Update, before that frame's routine pass, yet the routine first resumes in
  // frame 3. The hook is removed so that frame 3 does not start another one.
  owner->on["Update"] = [&] {
    owner->StartRoutine(EveryFrame(log, 1, &destroyed));
    owner->on.erase("Update");
  };
  EXPECT_EQ(RunQuarters(2), (Log{"tick@3"}));
}

// Frames 2 to 4 find the flag false. Update sets it in frame 5 and the routine resumes in that
// same frame, so the condition is tested after Update.
TEST_F(Routines, WaitUntilChecksOncePerFrameAfterUpdate) {
  bool flag = false;
  owner->StartRoutine(Until(log, flag));
  EXPECT_EQ(RunQuarters(3), Log{});
  owner->on["Update"] = [&] { flag = true; };
  EXPECT_EQ(RunQuarters(2), (Log{"until@5"}));
}

TEST_F(Routines, WaitUntilAlreadyTrueDoesNotWait) {
  bool flag = true;
  owner->StartRoutine(Until(log, flag));
  EXPECT_EQ(Heard(), (Log{"until@1"}));
}

// The flag is checked before another frame runs: stopping destroys the suspended frames at once.
// The half-second wait would otherwise have ended in frame 3.
TEST_F(Routines, StopAllRoutinesEndsThemAndFreesTheirFrames) {
  owner->StartRoutine(EveryFrame(log, 10, &destroyed));
  owner->StartRoutine(WaitSeconds(log, 0.5f));
  Heard();
  EXPECT_EQ(RunQuarters(1), (Log{"tick@2"}));
  owner->StopAllRoutines();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(RunQuarters(4), Log{});
  EXPECT_EQ(engine.GetInvocations().RoutineCount(), 0u);
}

// A coroutine may be destroyed only while suspended, so after stopping itself the body can run on
// to its next co_await, but is never resumed from there.
Routine StopsItself(Log& log, engine::Behaviour& owner) {
  co_await NextFrame{};
  Note(log, "stopping");
  owner.StopAllRoutines();
  co_await NextFrame{};
  Note(log, "still running");
}

TEST_F(Routines, ARoutineThatStopsItsBehavioursRoutinesStopsToo) {
  owner->StartRoutine(StopsItself(log, *owner));
  owner->StartRoutine(EveryFrame(log, 10, &destroyed));
  EXPECT_EQ(RunQuarters(3), (Log{"stopping@2"}));  // the other one was due later in that pass
  EXPECT_TRUE(destroyed);
}

// The inner routine is started during frame 2's routine pass and is not resumed in that same pass;
// its tick comes in frame 3.
Routine StartsAnother(Log& log, engine::Behaviour& owner, bool* destroyed) {
  co_await NextFrame{};
  Note(log, "parent");
  owner.StartRoutine(EveryFrame(log, 1, destroyed));
}

TEST_F(Routines, ARoutineStartedByARoutineWaitsForItsOwnWait) {
  owner->StartRoutine(StartsAnother(log, *owner, &destroyed));
  EXPECT_EQ(RunQuarters(3), (Log{"parent@2", "tick@3"}));
}

// Deactivating destroys the frame immediately, so activating again has nothing to resume.
TEST_F(Routines, DeactivationStopsThemForGood) {
  owner->StartRoutine(EveryFrame(log, 10, &destroyed));
  owner->gameObject().SetActive(false);
  EXPECT_TRUE(destroyed);
  owner->gameObject().SetActive(true);
  EXPECT_EQ(RunQuarters(3), Log{});
}

TEST_F(Routines, DestroyingTheOwnerStopsThem) {
  owner->StartRoutine(EveryFrame(log, 10, &destroyed));
  GameObject::Destroy(owner->gameObject());
  EXPECT_EQ(RunQuarters(3), (Log{"tick@2"}));  // the owner goes at the end of frame 2
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(engine.GetInvocations().RoutineCount(), 0u);
}

// No "begin" line appears: calling WaitSeconds only creates the Routine, and an inactive owner
// never runs its body.
TEST_F(Routines, AnInactiveBehaviourStartsNone) {
  owner->gameObject().SetActive(false);
  owner->StartRoutine(WaitSeconds(log, 0.0f));
  EXPECT_EQ(Heard(), (Log{"R.OnDisable"}));
  EXPECT_EQ(engine.GetInvocations().RoutineCount(), 0u);
}

}  // namespace
