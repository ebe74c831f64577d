#pragma once
// The movement controller of a walking figure: an upright capsule that moves by request,
// falls under gravity to the ground plane (y = 0) or whatever solid it stands on, and slides
// along solids instead of entering them. To triggers and ray casts it is a solid capsule.
//
// Scene-set fields: "center" (metres, local, default (0, 1, 0)), "radius" (metres, default
// 0.5), "height" (metres, end to end, default 2), "collisionMask" (layers it collides with,
// bit n = layer n, default every layer). The capsule stays upright whatever the rotation; the
// radius scales with the larger of the object's x and z scale, the height with its y scale.
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/ShapeQueries.h"

namespace engine {

class CharacterController : public Collider {
 public:
  static constexpr float kGravity = -9.81f;  // m/s^2, along y
  static constexpr float kGroundNormalY =
      0.7f;  // a contact this level (about 45 degrees) is ground

  CharacterController() { center_ = {0.0f, 1.0f, 0.0f}; }

  // Moves by velocity (m/s) for this frame's time (a physics step's 0.02 s inside one) in x
  // and z, plus the fall speed gravity has built up while off the ground; velocity.y is
  // ignored. Returns IsGrounded().
  bool SimpleMove(Vector3 velocity);
  // Moves by motion (metres) as far as solids allow, sliding along them; no gravity.
  void Move(Vector3 motion);
  // The last move ended on the ground plane or on top of a solid.
  bool IsGrounded() const { return grounded_; }
  // What the last SimpleMove achieved, in m/s.
  Vector3 Velocity() const { return velocity_; }

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int CollisionMask() const { return collisionMask_; }
  void SetCollisionMask(int mask) { collisionMask_ = mask; }

  LocalShape Local() const override;
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  struct Touch {
    enum class Kind { None, GroundPlane, Solid };
    ShapeContact contact;
    Kind kind = Kind::None;
  };
  bool CollidesWith(const Collider& other) const;
  void GatherSolids(const WorldShape& body, Vector3 motion);
  // The deepest overlap of the body, moved by offset, with the ground or a gathered solid.
  Touch DeepestContact(const WorldShape& body, Vector3 offset) const;
  // Pushes the body at offset out of what it overlaps, trimming the motion still to come;
  // false when it cannot get free.
  bool Resolve(const WorldShape& body, Vector3& offset, Vector3& stepMotion);

  float radius_ = 0.5f;
  float height_ = 2.0f;
  int collisionMask_ = ~0;
  float fallSpeed_ = 0.0f;  // m/s, negative while falling
  bool grounded_ = false;
  Vector3 velocity_;
  std::vector<PhysicsWorld::SolidNear> nearby_;  // scratch, kept to avoid allocations
};

}  // namespace engine
