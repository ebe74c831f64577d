/*
 * Links a collider to the physics world: enabling adds it to the current engine's world, and
 * changed fields mark its shape there.
 */
#include "platform/engine/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

int Collider::Layer() const { return gameObject().Layer(); }

WorldShape Collider::ComputeWorldShape() const { return Local().InWorld(transform().Pose()); }

void Collider::CheckNotNegative(std::vector<std::string>& problems, const char* field,
                                float value) {
  // Written as a negated >= so that NaN is reported too.
  if (!(value >= 0.0f)) problems.push_back(std::string(field) + ": must not be negative");
}

void Collider::ShapeChanged() {
  // Does nothing while unregistered, so fields can be set before the collider is enabled.
  if (physics_) physics_->MarkShapeChanged(*this);
}

void Collider::EngineEnabled() {
  if (Engine::HasCurrent()) Engine::Current().Physics().Add(*this);
}

void Collider::EngineDisabled() {
  // Leaves through the stored world, so no current engine is needed.
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
