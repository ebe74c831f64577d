// One frame's order of work, and the clocks: physics steps from accumulated frame time, time
// scale, the step length inside a physics step, time since launch.
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "platform/engine/EngineTime.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine_test::Log;
using engine_test::Recorder;

// Writes into the same log as the recorders, so that drawing gets a place in one ordered list. It
// keeps a pointer, so the log must outlive it.
class LoggingRenderer final : public engine::FrameRenderer {
 public:
  explicit LoggingRenderer(Log& log) : log_(&log) {}
  void Render() override { log_->push_back("render"); }

 private:
  Log* log_;
};

class EngineFrame : public engine_test::EngineTest {
 protected:
  // Set in the constructor, so the flag is in force before a test body makes its first recorder.
  EngineFrame() { logFixedUpdate = true; }
};

// Suspends at once and logs when resumed, so a routine started between frames writes its line in
// the next frame's routine pass. The log is held by reference across the suspension and must
// outlive the routine.
Routine LogAfterAFrame(Log& log) {
  co_await engine::NextFrame{};
  log.push_back("routine");
}

TEST_F(EngineFrame, RunsPhysicsStartUpdateInvocationsRoutinesTweensLateUpdateRenderDestroys) {
  Recorder& a = Recorded("A");
  Frames(1, 0.0f);  // A starts; no physics step yet
  LoggingRenderer renderer(log);
  engine.SetRenderer(&renderer);
  a.DefineOperation("Op", [&] { log.push_back("invoke"); });
  a.Invoke("Op", 0.0f);
  a.StartRoutine(LogAfterAFrame(log));
  engine.Tweens().Delay(0.0f, [&] { log.push_back("tween"); });
  // B arrives after A has already started, so the measured frame holds B's Start and none for A.
  Recorded("B");
  // Requested before the frame, yet A still gets its whole frame: OnDisable and OnDestroy come
  // after the render.
  GameObject::Destroy(a.gameObject());
  // Empties the log of whatever the setup wrote, so the comparison below sees one frame alone.
  Heard();

  // A frame of exactly one step length gives exactly one physics step.
  engine.RunFrame(engine::EngineTime::kFixedStep);
  // B has no FixedUpdate line: physics comes ahead of Start, and B has not started by then.
  EXPECT_EQ(Heard(),
            (Log{"A.FixedUpdate", "B.Start", "A.Update", "B.Update", "invoke", "routine", "tween",
                 "A.LateUpdate", "B.LateUpdate", "render", "A.OnDisable", "A.OnDestroy"}));
  // The renderer is a local and the engine belongs to the fixture, which outlives this body; left
  // set, the engine would hold a dangling pointer.
  engine.SetRenderer(nullptr);
}

// physicsSteps is the total over all the frames. With 0.05 s twice, the first frame runs 2 steps
// and keeps 0.01 s, the second has 0.06 s and runs 3, so 5 in all. With 0.5 s three times, each
// frame stops at 10, so 30.
struct StepCase {
  float frameSeconds;
  int frames;
  int physicsSteps;
};

class PhysicsSteps : public engine_test::EngineTest,
                     public ::testing::WithParamInterface<StepCase> {};

// 0.02 s steps from the accumulated frame time; a long frame runs at most 10 (0.2 s) and the
// rest of it is dropped rather than replayed.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsSteps,
                         ::testing::Values(StepCase{1.0f / 60, 60, 50}, StepCase{1.0f / 60, 6, 5},
                                           StepCase{1.0f / 60, 3600, 3000}, StepCase{0.02f, 10, 10},
                                           StepCase{0.05f, 2, 5}, StepCase{0.01f, 3, 1},
                                           StepCase{1.0f, 1, 10}, StepCase{0.5f, 3, 30},
                                           StepCase{0.0f, 5, 0}));

TEST_P(PhysicsSteps, AccumulateFromFrameTimeUpToTheCap) {
  Recorder& r = Recorded("R");
  // A frame of no length lets R start without adding to the accumulated time the case measures.
  Frames(1, 0.0f);
  Frames(GetParam().frames, GetParam().frameSeconds);
  EXPECT_EQ(r.fixedUpdates, GetParam().physicsSteps);
}

TEST_F(EngineFrame, SixtyHertzFramesRunFiveStepsInEverySix) {
  Recorder& r = Recorded("R");
  Frames(1, 0.0f);
  std::vector<int> perFrame;
  for (int i = 0; i < 12; ++i) {
    int before = r.fixedUpdates;
    Frames(1);
    perFrame.push_back(r.fixedUpdates - before);
  }
  // A frame adds 0.0167 s. The first falls short of 0.02 s; the second reaches 0.0333 s, runs one
  // step and keeps 0.0133 s. The remainder shrinks by 0.0033 s a frame until the sixth uses it up,
  // and the pattern starts again.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

TEST_F(EngineFrame, AStallIsNotReplayedOnLaterFrames) {
  Recorder& r = Recorded("R");
  Frames(1, 0.0f);
  Frames(1, 5.0f);
  EXPECT_EQ(r.fixedUpdates, engine::EngineTime::kMaxStepsPerFrame);
  // No new time comes in here, so a further step could come only from time kept back from the
  // stall.
  Frames(1, 0.0f);
  EXPECT_EQ(r.fixedUpdates, engine::EngineTime::kMaxStepsPerFrame);
}

TEST_F(EngineFrame, TimeScaleScalesGameTimeButNotUnscaledTime) {
  Recorder& r = Recorded("R");
  Frames(1, 0.0f);
  engine::Time::SetTimeScale(2.0f);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(engine::Time::GameTime(), 0.2, 1e-6);
  EXPECT_NEAR(engine::Time::SinceLaunch(), 0.1, 1e-6);
  // Physics follows scaled time: 0.1 s at scale 2 is 0.2 s, or 10 steps, where unscaled time would
  // give 5.
  EXPECT_EQ(r.fixedUpdates, 10);

  engine::Time::SetTimeScale(0.0f);
  // The stopped clock still lets 0.3 s of real time through, which takes SinceLaunch from 0.1 to
  // 0.4.
  Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(engine::Time::GameTime(), 0.2, 1e-6);
  EXPECT_NEAR(engine::Time::SinceLaunch(), 0.4, 1e-6);
  EXPECT_EQ(r.fixedUpdates, 10);

  engine::Time::SetTimeScale(-1.0f);  // no running backwards
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(EngineFrame, FrameTimeInsideAPhysicsStepIsTheStepLength) {
  Recorder& r = Recorded("R");
  std::vector<float> stepDelta;
  std::vector<double> stepTime;
  float updateDelta = -1.0f;
  r.on["FixedUpdate"] = [&] {
    stepDelta.push_back(engine::Time::DeltaTime());
    stepTime.push_back(engine::Time::GameTime());
    EXPECT_TRUE(engine.GetTime().InPhysicsStep());
  };
  r.on["Update"] = [&] {
    updateDelta = engine::Time::DeltaTime();
    EXPECT_FALSE(engine.GetTime().InPhysicsStep());
  };
  Frames(1, 0.0f);
  Frames(1, 0.05f);
  // 0.05 s holds two steps and leaves 0.01 s. Inside the steps the clock reads 0.02 and 0.04; by
  // Update it has moved on to the full 0.05, while FixedTime stays at 0.04.
  EXPECT_EQ(stepDelta, (std::vector<float>{0.02f, 0.02f}));
  ASSERT_EQ(stepTime.size(), 2u);
  EXPECT_NEAR(stepTime[0], 0.02, 1e-6);
  EXPECT_NEAR(stepTime[1], 0.04, 1e-6);
  EXPECT_FLOAT_EQ(updateDelta, 0.05f);
  EXPECT_NEAR(engine::Time::GameTime(), 0.05, 1e-6);
  EXPECT_NEAR(engine::Time::FixedTime(), 0.04, 1e-6);
}

TEST_F(EngineFrame, SinceLaunchAndFrameCountAdvanceEveryFrame) {
  Frames(90);
  EXPECT_NEAR(engine::Time::SinceLaunch(), 1.5, 1e-5);
  EXPECT_NEAR(engine::Time::GameTime(), 1.5, 1e-5);
  EXPECT_EQ(engine::Time::FrameCount(), 90);
  Frames(1, -1.0f);  // a clock going backwards counts as no time
  EXPECT_NEAR(engine::Time::SinceLaunch(), 1.5, 1e-5);
  EXPECT_EQ(engine::Time::FrameCount(), 91);
}

}  // namespace
