#pragma once
// A handle to one running tween, and the builder the game configures it through:
//
//   auto t = tweens.Move(transform, slot, 0.3f);
//   t.SetEase(Ease::OutBack).OnComplete([this] { Landed(); });
//
// A handle is a small value (pool index + generation). Once its tween has completed or been
// killed, the pool may reuse the record for another tween; the old handle then no longer
// matches and every operation on it does nothing. A handle must not outlive its engine.
#include <cstdint>

#include "platform/engine/Ease.h"
#include "platform/engine/InlineFunction.h"

namespace engine {

class GameObject;
class TweenEngine;
class TweenData;

// Callbacks are stored inline in the tween (no heap): see InlineFunction for the size limit.
using TweenCallback = InlineFunction<void()>;
using FloatSetter = InlineFunction<void(float)>;
using IntSetter = InlineFunction<void(int)>;

class Tween {
 public:
  // Refers to no tween.
  Tween() = default;

  // Curve of the tween (default OutQuad).
  Tween& SetEase(Ease ease);
  // Runs on unscaled time, ignoring the time scale (default: scaled game time).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Binds the tween to an object, so that KillTarget(object) reaches it; moves, rotations
  // and scales are bound to their object already, value tweens and delays to none.
  Tween& SetTarget(GameObject* target);
  // Runs after every update of the tween, once its value has been applied. Do not replace a
  // callback from inside itself.
  Tween& OnUpdate(TweenCallback action);
  // Runs once, in the update that reaches the end (or when killed with completion).
  Tween& OnComplete(TweenCallback action);

  // Still running: not completed, not killed.
  bool IsActive() const;
  // Stops the tween; with complete, it first jumps to its end value and fires its
  // callbacks, as if it had reached its end.
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenEngine;
  Tween(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
      : engine_(engine), index_(index), generation_(generation) {}
  TweenData* Data() const;

  TweenEngine* engine_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
