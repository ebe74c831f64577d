#pragma once
// How a figure is drawn this frame, from its animation parameters: the renderer has no
// skeletal clips, so every figure (a body with a synthetic head and two arms) is posed from
// a few numbers. Walking bobs the body and swings the arms; carrying a stack holds the arms
// up over the head; carrying in the arms (an urn) holds them forward; digging rocks the body
// and swings the arms down and up; mourning bows the head and folds the arms in front.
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
  bool walking = false;       // "Run", "PlayerRun", "Push" or "Embrace"
  bool carryingStack = false; // something hangs on the child "CorpsePos"
  bool carryingInArms = false;  // "Embrace" or "EmbraceIdle"
  bool digging = false;       // "Dig"
  bool mourning = false;      // "IsWorship"

  // Reads only declared parameters (an undeclared one would write a warning each frame).
  static FigureActivity Of(const engine::Animator& animator, bool stackCarried);
};

struct FigurePose {
  float bob = 0.0f;             // metres the whole figure rises
  float leanDegrees = 0.0f;     // forward tilt of the whole figure about its feet
  float headBowDegrees = 0.0f;  // extra forward tilt of the head about the neck
  float armPitchDegrees = 0.0f; // both arms: 0 hanging down, 90 forward, 180 straight up
  float armSwingDegrees = 0.0f; // left arm forward by this much, right arm back by as much

  // phase: seconds added to the clock so that a crowd does not move in step.
  static FigurePose For(const FigureActivity& activity, double seconds, float phase);
};

}  // namespace backend
