#pragma once
// A collider's shape fields in its object's own space, and the world shape they make for a
// world pose. Every collider computes its world shape here; the physics world keeps each
// registered collider's fields beside its sync record (taken again at every shape change), so
// that the refresh of a moved collider reads its transform and its records but neither the
// collider object nor its virtual table.
#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/engine/WorldShape.h"

namespace engine {

struct LocalShape {
  enum class Kind : std::uint8_t {
    Box,             // size: edge lengths
    Sphere,          // size.x: radius
    Capsule,         // size.x: radius, size.y: height end to end, along the local y axis
    UprightCapsule,  // the same along the world's y axis whatever the rotation (a controller)
  };

  Kind kind = Kind::Sphere;
  Vector3 center;  // in the object's space
  Vector3 size;

  // The shape in world space for the object's world position, rotation and lossy scale: a
  // sphere takes the largest scale part, a capsule's radius the larger of x and z, its height y.
  WorldShape InWorld(const Transform::WorldPose& pose) const;
};

}  // namespace engine
