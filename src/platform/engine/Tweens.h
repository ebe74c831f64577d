#pragma once
// The tween engine: moves, path moves, rotations, scales and value tweens with eases and
// callbacks, driven once per frame by the engine (frame stage 5).
//
// (Skeleton: the tween engine proper replaces this file.)
#include <functional>
#include <vector>

namespace engine {

class TweenEngine {
 public:
  // Runs action once, seconds of game time from now, from the tween update of the first frame
  // at or after the due time: never inside this call, even for 0 or less. Killed by KillAll.
  void Delay(float seconds, std::function<void()> action);

  // Advances every running tween by the frame's scaled (or unscaled) time; callbacks fire
  // here.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Kills every tween without completing it (a scene switch).
  void KillAll();

 private:
  struct PendingDelay {
    double remaining;
    std::function<void()> action;
  };
  std::vector<PendingDelay> delays_;
};

}  // namespace engine
