#pragma once
// Base of the physics shapes on scene objects: BoxCollider, SphereCollider, CapsuleCollider
// and CharacterController.
//
// A collider takes part in physics while it is enabled and its object is active in the
// hierarchy: it registers with the current engine's PhysicsWorld then, and leaves when it is
// disabled, its object deactivated, or destroyed. Its world shape follows the object's world
// position, rotation and lossy scale (the physics world refreshes it at every step); its
// layer is the object's layer (0-31).
//
// Scene-set fields, shared by the shapes: "center" (metres, in the object's local space,
// default (0, 0, 0)) and "isTrigger" (default false: a solid).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LocalShape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  // A trigger is a volume that reports what overlaps it and stops nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  int Layer() const;

  // The shape fields in the object's space (the physics world keeps them from one shape
  // change to the next).
  virtual LocalShape Local() const = 0;
  // The shape in world space as the transform stands now (the physics world caches it).
  WorldShape ComputeWorldShape() const;
  Aabb WorldBounds() const { return ComputeWorldShape().Bounds(); }

  // Given by the physics world at the first registration and kept for life (0 before): the
  // order of trigger events.
  std::uint32_t Id() const { return id_; }
  bool Registered() const { return physics_ != nullptr; }

 protected:
  // Subclasses call this when a shape field changed, so the cached shape is refreshed.
  void ShapeChanged();
  PhysicsWorld* RegisteredWorld() const { return physics_; }
  // A template's size field must not be negative.
  static void CheckNotNegative(std::vector<std::string>& problems, const char* field, float value);

  Vector3 center_{};
  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  void EngineEnabled() override;
  void EngineDisabled() override;
  void EngineLayerChanged() override { ShapeChanged(); }

  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
  std::uint32_t id_ = 0;
};

}  // namespace engine
