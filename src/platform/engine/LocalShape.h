#pragma once
// A collider's shape fields in its object's own space, and the world shape they make for a
// world pose. Every collider computes its world shape here; the physics world keeps each
// registered collider's fields beside its sync record (taken again at every shape change), so
// that the refresh of a moved collider reads its transform and its records but neither the
// collider object nor its virtual table.
#include <algorithm>
#include <cmath>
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
  // Written here so that the sync's refresh builds the shape in registers: returned from
  // another file it was stored in floats and read back in wider pieces, and each such read
  // waited on the stores.
  WorldShape InWorld(const Transform::WorldPose& pose) const {
    const Vector3 worldCenter = Transform::Apply(pose, center);
    switch (kind) {
      case Kind::Box: {
        const Vector3 axes[3] = {pose.rotation * Vector3::Right(), pose.rotation * Vector3::Up(),
                                 pose.rotation * Vector3::Forward()};
        const Vector3 extent = Vector3::Scale(pose.scale, size) * 0.5f;
        return WorldShape::Box(worldCenter, axes,
                               {std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
      }
      case Kind::Sphere: {
        const float scale =
            std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
        return WorldShape::Round(worldCenter, worldCenter, std::fabs(size.x) * scale);
      }
      case Kind::Capsule:
      case Kind::UprightCapsule: break;
    }
    const float radius =
        std::fabs(size.x) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
    const float height = std::fabs(size.y * pose.scale.y);
    const Vector3 axis = kind == Kind::Capsule ? pose.rotation * Vector3::Up() : Vector3::Up();
    // Never shorter than its diameter.
    const float core = std::max(height * 0.5f - radius, 0.0f);
    return WorldShape::Round(worldCenter - axis * core, worldCenter + axis * core, radius);
  }
};

}  // namespace engine
