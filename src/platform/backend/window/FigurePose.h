#pragma once
// How a figure is drawn this frame, from its animation parameters: the renderer has no
// skeletal clips, so every figure is posed from a few numbers, applied to the limbs its
// template names (ArmL, ArmR, LegL, LegR, Head and what sits above the neck) or, for a
// template that is a single body, to a synthetic head and two arms. Walking bobs the body and
// swings arms and legs; carrying a stack holds the arms up over the head; carrying in front
// (an urn, a corpse) holds them forward; digging rocks the body and swings the arms down and
// up; mourning bows the head and folds the arms in front.
//
// Pure arithmetic on the parameters and the game time, so tests can check the poses without
// a window.
namespace engine {
class Animator;
}

namespace backend {

// What the figure is doing, read from its animation parameters (the names the game sets)
// and from what hangs on its carry anchor.
struct FigureActivity {
  bool walking = false;         // "Run", "PlayerRun", "Push" or "Embrace"
  bool carryingStack = false;   // something on the carry anchor above the head
  bool carryingInArms = false;  // "Embrace" or "EmbraceIdle", or something carried in front
  bool digging = false;         // "Dig"
  bool mourning = false;        // "IsWorship"

  // Reads only declared parameters (an undeclared one would write a warning each frame).
  static FigureActivity Of(const engine::Animator& animator, bool stackCarried,
                           bool carriedInFront = false);
};

struct FigurePose {
  float bob = 0.0f;              // metres the whole figure rises
  float leanDegrees = 0.0f;      // forward tilt of the whole figure about its feet
  float headBowDegrees = 0.0f;   // extra forward tilt of the head about the neck
  float armPitchDegrees = 0.0f;  // both arms: 0 hanging down, 90 forward, 180 straight up
  float armSwingDegrees = 0.0f;  // left arm forward by this much, right arm back by as much
  float legSwingDegrees = 0.0f;  // left leg back by this much, right leg forward by as much

  // phase: seconds added to the clock so that a crowd does not move in step.
  static FigurePose For(const FigureActivity& activity, double seconds, float phase);
};

}  // namespace backend
