#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->ActiveInHierarchy()) return;
  if (enabled)
    NotifyActivated();
  else
    NotifyDeactivated();
}

void Component::RunAwakeIfNeeded() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  EngineAwoken();
  Awake();
}

void Component::NotifyActivated() {
  RunAwakeIfNeeded();
  // Awake may have deactivated the object or disabled the component.
  if (!enabled_ || enableCalled_ || destroyed_ || !owner_->ActiveInHierarchy()) return;
  enableCalled_ = true;
  EngineEnabled();
  OnEnable();
}

void Component::NotifyDeactivated() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  EngineDisabled();
  OnDisable();
}

void Component::NotifyDestroyed() {
  if (destroyed_) return;
  NotifyDeactivated();
  destroyed_ = true;
  // OnDestroy only for components that woke; the engine's own cleanup always (a behaviour that
  // never woke may still have delayed invocations pending).
  if (awoken_) OnDestroy();
  EngineDestroyed();
}

}  // namespace engine
