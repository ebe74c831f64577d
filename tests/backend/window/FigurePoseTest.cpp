// Figures are posed from their animation parameters alone: walking bobs and swings the arms,
// carrying raises them, digging rocks, mourning bows the head; standing still is the rest pose.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/window/FigurePose.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using backend::FigureActivity;
using backend::FigurePose;

// The largest value f takes over two seconds of poses.
template <class F>
float Peak(const FigureActivity& a, F f) {
  // Starts far below any angle or height, so that a peak below zero is found as well. Callers use
  // this to get a minimum: the peak of -x is minus the lowest x.
  float peak = -1e9f;
  // Samples 0 to 1.99 s in steps of a hundredth; a movement slower than this window might not show
  // its full reach.
  for (int i = 0; i < 200; ++i) peak = std::max(peak, f(FigurePose::For(a, i * 0.01, 0.0f)));
  return peak;
}

TEST(FigurePose, StandingStillIsTheRestPose) {
  // The odd time and the non-zero last argument show that neither moves a figure without an
  // activity. The zeros are compared exactly, so the rest pose may not carry even a small sway.
  FigurePose pose = FigurePose::For({}, 1.234, 0.5f);
  EXPECT_EQ(pose.bob, 0.0f);
  EXPECT_EQ(pose.leanDegrees, 0.0f);
  EXPECT_EQ(pose.headBowDegrees, 0.0f);
  EXPECT_EQ(pose.armPitchDegrees, 0.0f);
  EXPECT_EQ(pose.armSwingDegrees, 0.0f);
}

TEST(FigurePose, WalkingBobsAndSwingsTheArms) {
  FigureActivity walking{.walking = true};
  EXPECT_GT(Peak(walking, [](const FigurePose& p) { return p.bob; }), 0.05f);
  EXPECT_GT(Peak(walking, [](const FigurePose& p) { return p.armSwingDegrees; }), 20.0f);
  // The negated swing measures the other direction; without it, arms that only ever went to one
  // side would pass.
  EXPECT_GT(Peak(walking, [](const FigurePose& p) { return -p.armSwingDegrees; }), 20.0f);
}

struct HeldArms {
  const char* what;
  FigureActivity activity;
  float armPitch;  // degrees: 0 down, 90 forward, 180 up
};

class CarryingHoldsTheArms : public ::testing::TestWithParam<HeldArms> {};

TEST_P(CarryingHoldsTheArms, StillWhileWalking) {
  const HeldArms& c = GetParam();
  for (double t : {0.0, 0.13, 0.61}) {
    FigurePose pose = FigurePose::For(c.activity, t, 0.0f);
    // The 15 degrees leave room for a small movement of the load: 170 accepts 155 to 185, and 80
    // accepts 65 to 95. The swing has no such room and must be exactly zero, even with walking
    // set.
    EXPECT_NEAR(pose.armPitchDegrees, c.armPitch, 15.0f) << c.what;
    EXPECT_EQ(pose.armSwingDegrees, 0.0f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, CarryingHoldsTheArms,
    ::testing::Values(
        HeldArms{"a stack overhead", {.walking = true, .carryingStack = true}, 170.0f},
        HeldArms{"an urn in the arms", {.walking = true, .carryingInArms = true}, 80.0f},
        HeldArms{"an urn, standing", {.carryingInArms = true}, 80.0f}));

TEST(FigurePose, DiggingRocksTheBodyAndTheArms) {
  FigureActivity digging{.digging = true};
  // Minus the peak of the negated lean is the lowest lean. It must stay above zero, so the digger
  // rocks between two forward leans and never tips back.
  float lowLean = -Peak(digging, [](const FigurePose& p) { return -p.leanDegrees; });
  float highLean = Peak(digging, [](const FigurePose& p) { return p.leanDegrees; });
  EXPECT_GT(lowLean, 0.0f);
  EXPECT_GT(highLean - lowLean, 10.0f);
  // Highest pitch plus the peak of the negated pitch is the whole range. Arms going from -10 to 35
  // degrees would give 35 + 10 = 45.
  EXPECT_GT(Peak(digging, [](const FigurePose& p) { return p.armPitchDegrees; }) +
                Peak(digging, [](const FigurePose& p) { return -p.armPitchDegrees; }),
            40.0f);
}

TEST(FigurePose, MourningBowsTheHeadAndStandsStill) {
  // Walking is set as well to show that mourning wins: the bob stays at zero.
  FigurePose pose = FigurePose::For({.walking = true, .mourning = true}, 0.3, 0.0f);
  EXPECT_GT(pose.headBowDegrees, 20.0f);
  EXPECT_EQ(pose.bob, 0.0f);
}

TEST(FigureActivity, ReadsTheGamesParametersAndWarnsAboutNone) {
  engine::Engine engine{engine::EngineSetup{}};
  engine::GameObject& figure = engine::GameObject::Create("Mourner");
  engine::Animator& animator = figure.AddComponent<engine::Animator>();
  animator.AddBool("Run", true);
  animator.AddBool("IsWorship", true);
  // Counted after the parameters are added, so that just the lines logged by Of could make a
  // difference. Dig and the Embrace parameters are not declared here, and asking for them must
  // leave the log as it was.
  const std::size_t linesBefore = engine.Log().Lines().size();

  FigureActivity a = FigureActivity::Of(animator, false);

  EXPECT_TRUE(a.walking);
  EXPECT_TRUE(a.mourning);
  EXPECT_FALSE(a.digging);
  EXPECT_FALSE(a.carryingInArms);
  EXPECT_EQ(engine.Log().Lines().size(), linesBefore) << "undeclared parameters were read";
}

TEST(FigureActivity, EachParameterMeansItsActivity) {
  engine::Engine engine{engine::EngineSetup{}};
  engine::Animator& animator =
      engine::GameObject::Create("Figure").AddComponent<engine::Animator>();
  for (const char* name :
       {"Run", "PlayerRun", "Push", "Dig", "Embrace", "EmbraceIdle", "IsWorship"})
    animator.AddBool(name, false);

  // Switches one parameter on, reads the activity and switches it off again, so that no activity
  // leaks into the next check. The result is a copy and keeps what was read.
  auto with = [&](const char* name) {
    animator.SetBool(name, true);
    FigureActivity a = FigureActivity::Of(animator, false);
    animator.SetBool(name, false);
    return a;
  };
  EXPECT_TRUE(with("PlayerRun").walking);
  EXPECT_TRUE(with("Push").walking);
  EXPECT_TRUE(with("Dig").digging);
  EXPECT_TRUE(with("Embrace").walking && with("Embrace").carryingInArms);
  EXPECT_TRUE(!with("EmbraceIdle").walking && with("EmbraceIdle").carryingInArms);
  // All parameters are off again here; a carried stack is not read from the animator but passed in
  // by the caller.
  EXPECT_TRUE(FigureActivity::Of(animator, true).carryingStack);
}

}  // namespace
