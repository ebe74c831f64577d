#include "platform/engine/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Aabb WorldShape::Bounds() const {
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

}  // namespace engine
