/*
 * Turns what an animator's flags say a figure is doing into joint angles and a bob height for one
 * moment. FigureActivity::Of reduces the flags to a few activities, and FigurePose::For computes
 * the pose from those and the time alone, keeping no state between calls. Digging outranks
 * mourning, and both exclude the rest; walking can combine with carrying.
 */
#include "platform/backend/window/FigurePose.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/engine/Animator.h"

namespace backend {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kStepsPerSecond = 2.0f;  // walking: one bob per step
constexpr float kBobHeight = 0.07f;      // metres
constexpr float kArmSwing = 28.0f;       // degrees each way while walking
constexpr float kLegSwing = 24.0f;
constexpr float kDigStrokesPerSecond = 1.2f;

// Asks HasBool first, so a flag this animator lacks counts as false.
bool Declared(const engine::Animator& a, std::string_view name) {
  return a.HasBool(name) && a.GetBool(name);
}

float Wave(double seconds, float perSecond) {
  // Whole turns are dropped while still in double, so the float sine stays precise after long
  // running times: 10.25 turns become 0.25, giving 1.
  return std::sin(static_cast<float>(std::fmod(seconds * perSecond, 1.0)) * kTwoPi);
}

}  // namespace

FigureActivity FigureActivity::Of(const engine::Animator& animator, bool stackCarried,
                                  bool carriedInFront) {
  FigureActivity a;
  a.carryingInArms =
      carriedInFront || Declared(animator, "Embrace") || Declared(animator, "EmbraceIdle");
  // "Embrace" means both walking and carrying, "EmbraceIdle" only carrying.
  a.walking = Declared(animator, "Run") || Declared(animator, "PlayerRun") ||
              Declared(animator, "Push") || Declared(animator, "Embrace");
  a.carryingStack = stackCarried;
  a.digging = Declared(animator, "Dig");
  a.mourning = Declared(animator, "IsWorship");
  return a;
}

FigurePose FigurePose::For(const FigureActivity& activity, double seconds, float phase) {
  const double t = seconds + phase;
  FigurePose pose;
  if (activity.digging) {
    // A spade stroke: lean in while the arms drive down, straighten while they come up.
    float stroke = Wave(t, kDigStrokesPerSecond);
    // At stroke 1 the lean is 28 and the arms 30 degrees; at -1, 8 and 110.
    pose.leanDegrees = 18.0f + 10.0f * stroke;
    pose.armPitchDegrees = 70.0f - 40.0f * stroke;
    return pose;
  }
  if (activity.mourning) {
    pose.leanDegrees = 6.0f;
    pose.headBowDegrees = 32.0f;
    pose.armPitchDegrees = 28.0f;
    return pose;
  }
  if (activity.walking) {
    // The absolute value makes two bobs of each sine cycle, hence the halved rate.
    pose.bob = kBobHeight * std::fabs(Wave(t, kStepsPerSecond * 0.5f));
    pose.legSwingDegrees = kLegSwing * Wave(t, kStepsPerSecond * 0.5f);
  }
  if (activity.carryingStack) {
    pose.armPitchDegrees = 168.0f;
  } else if (activity.carryingInArms) {
    pose.armPitchDegrees = 80.0f;
  } else if (activity.walking) {
    // Arms swing only when empty, on the same wave as the legs.
    pose.armSwingDegrees = kArmSwing * Wave(t, kStepsPerSecond * 0.5f);
  }
  return pose;
}

}  // namespace backend
