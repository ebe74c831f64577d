#pragma once
// Easing curves of the tween engine: each maps the elapsed fraction t of a tween (0 at the
// start, 1 at the end) to the fraction of the change applied. Every curve gives 0 at t = 0
// and exactly 1 at t = 1; OutBack overshoots past 1 on the way.
namespace engine {

enum class Ease {
  Linear,
  OutQuad,   // the default of every tween: fast start, gentle stop
  OutBack,   // overshoots by about 10% and settles back (overshoot 1.70158)
  OutQuart,  // like OutQuad, sharper
};

// Overshoot of OutBack (10% at its peak).
inline constexpr float kOutBackOvershoot = 1.70158f;

// The eased fraction of t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
