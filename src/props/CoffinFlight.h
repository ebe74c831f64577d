#pragma once
// The two coffin flights the grave pit uses -- the drop into a queue slot and the arc into
// the grave -- and the coffin's return to the pool. They stand in for the coffin's own
// operations (Coffin::FlyToTheTarget, Coffin::NewFlyToTheTarget, Coffin::MyReset) until the
// coffin class carries them; then each of these three calls becomes one call on the coffin.
#include <functional>

#include "platform/engine/Vector3.h"

class Coffin;

class CoffinFlight {
 public:
  static constexpr float kDropSeconds = 0.3f;

  // Local rotation to identity (0.3 s, linear) and world position to endPos (0.3 s,
  // out-back) together; action at the end of the move.
  static void Drop(Coffin& coffin, engine::Vector3 endPos, std::function<void()> action);
  // A value v from 0 to 1 over seconds (linear, not bound to the coffin): at each update the
  // coffin goes to Parabola(where it is, endPos, height, v); at the end its local x and z are
  // zeroed, its local rotation reset, then action.
  static void Arc(Coffin& coffin, engine::Vector3 endPos, float height, float seconds,
                  std::function<void()> action);
  // Linear from start to end with t held to [0, 1], lifted by 4 height (t - t^2) (t unheld).
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                  float t);
  // Back to the pool under its template name.
  static void Recover(Coffin& coffin);
};
