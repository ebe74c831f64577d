/*
 * Turns a shape's local fields and a world pose into a world shape. Boxes keep three rotated axes;
 * spheres and capsules both become a segment with a radius, the sphere's segment having no length.
 */
#include "platform/engine/LocalShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A capsule of the given world size around a centre, along a unit world axis (never shorter
// than its diameter).
WorldShape CapsuleAlong(Vector3 worldCenter, Vector3 worldAxis, float radius, float height) {
  // Half the segment between the cap centres. Height 2 with radius 0.5 gives 0.5; height 0.6 gives
  // 0, leaving a sphere.
  float core = std::max(height * 0.5f - radius, 0.0f);
  return WorldShape::Round(worldCenter - worldAxis * core, worldCenter + worldAxis * core, radius);
}

}  // namespace

WorldShape LocalShape::InWorld(const Transform::WorldPose& pose) const {
  const Vector3 worldCenter = Transform::Apply(pose, center);
  switch (kind) {
    case Kind::Box: {
      const Vector3 axes[3] = {pose.rotation * Vector3::Right(), pose.rotation * Vector3::Up(),
                               pose.rotation * Vector3::Forward()};
      const Vector3 extent = Vector3::Scale(pose.scale, size) * 0.5f;
      // A mirrored (negative) scale would make half extents negative, hence the absolute values.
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
  // The upright kind ignores rotation for its axis only; its centre still turns with the pose.
  const Vector3 axis = kind == Kind::Capsule ? pose.rotation * Vector3::Up() : Vector3::Up();
  return CapsuleAlong(worldCenter, axis, radius, height);
}

}  // namespace engine
