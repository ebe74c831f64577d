#pragma once
// A collider's shape in world space, as the physics world caches it between steps (the
// queries on shapes are in ShapeQueries.h).
//
// Two kinds cover every collider: an oriented box, and a "round" shape, which is every point
// within radius of a segment (a capsule; a sphere when the segment has no length). Units are
// metres.
#include <algorithm>
#include <cmath>

#include "platform/engine/Vector3.h"

namespace engine {

struct Aabb {
  Vector3 min;
  Vector3 max;

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  Aabb Grown(float margin) const {
    Vector3 m{margin, margin, margin};
    return {min - m, max + m};
  }
};

struct WorldShape {
  enum class Kind { Box, Round };

  Kind kind = Kind::Round;
  // Box: centre, unit axes (the box's local x, y, z in world space), half extents along them.
  Vector3 center;
  Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  Vector3 half;
  // Round: the core segment a..b and the radius around it.
  Vector3 a;
  Vector3 b;
  float radius = 0.0f;

  static WorldShape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = half;
    return s;
  }
  static WorldShape Round(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
  }

  Aabb Bounds() const {
    if (kind == Kind::Round) {
      Vector3 r{radius, radius, radius};
      Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
      Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
      return {lo - r, hi + r};
    }
    // The box's reach along each world axis is the sum of its half extents projected on it.
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
      Vector3 e = axis[i] * HalfAlong(i);
      reach += Vector3{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
    }
    return {center - reach, center + reach};
  }
  bool SameAs(const WorldShape& o) const {
    if (kind != o.kind) return false;
    if (kind == Kind::Round) return a == o.a && b == o.b && radius == o.radius;
    return center == o.center && half == o.half && axis[0] == o.axis[0] && axis[1] == o.axis[1] &&
           axis[2] == o.axis[2];
  }
  // The box's half extent along its axis i (0, 1, 2).
  float HalfAlong(int i) const { return i == 0 ? half.x : i == 1 ? half.y : half.z; }
};

}  // namespace engine
