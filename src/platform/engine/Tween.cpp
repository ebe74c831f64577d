/*
 * Each operation resolves the handle anew through the engine, so on a stale or default handle the
 * setters change nothing and still return the handle for chaining.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/TweenEngine.h"

namespace engine {

TweenData* Tween::Data() const { return engine_ ? engine_->Resolve(index_, generation_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* data = Data()) data->ease = ease;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (TweenData* data = Data()) data->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  // Moves, rotations and scales need their object; only value tweens and delays may change it.
  TweenData* data = Data();
  if (data && (data->kind == TweenKind::FloatValue || data->kind == TweenKind::IntValue))
    data->target = target;
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback action) {
  // Moved into the record, replacing any earlier callback.
  if (TweenData* data = Data()) data->onUpdate = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback action) {
  if (TweenData* data = Data()) data->onComplete = std::move(action);
  return *this;
}

bool Tween::IsActive() const { return Data() != nullptr; }

void Tween::Kill(bool complete) {
  // Data returns null when engine_ is null, so a resolved record means engine_ can be used here.
  if (TweenData* data = Data()) engine_->Finish(*data, complete);
}

}  // namespace engine
