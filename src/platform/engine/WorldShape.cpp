#include "platform/engine/WorldShape.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = half;
  return s;
}

WorldShape WorldShape::Round(Vector3 a, Vector3 b, float radius) {
  WorldShape s;
  s.kind = Kind::Round;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Aabb WorldShape::Bounds() const {
  if (kind == Kind::Round) {
    Vector3 r{radius, radius, radius};
    Vector3 lo{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    Vector3 hi{std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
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

}  // namespace engine
