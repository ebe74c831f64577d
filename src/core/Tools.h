#pragma once
// Small static services used throughout the game: a one-shot delay and the length of an
// animation clip.
#include <string_view>

#include "platform/engine/Tween.h"

namespace engine {
class Animator;
}

class Tools {
 public:
  // Runs action once, time seconds of game time from now, from the tween update of a later
  // frame (never inside this call, even for 0 or less). There is no handle: every pending
  // delay dies when all tweens are killed (a scene switch). The action is stored inside the
  // delay's record (up to 48 bytes of captures), so a delay costs no allocation.
  static void SetTiming(float time, engine::TweenCallback action);
  // The length in seconds of the first clip named exactly clip; 0 without a controller,
  // with an empty name, or when no clip has that name.
  static float GetClipLength(const engine::Animator* animator, std::string_view clip);
};
