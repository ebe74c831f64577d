/*
 * Gives tests tolerant comparisons of vectors and rotations whose failures show the values,
 * printed by the stream operators defined first.
 */
#pragma once
// Comparisons of vectors and rotations that print both sides when they fail.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {
// Both operators live in namespace engine so that argument-dependent lookup finds them from
// gtest's own code.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace engine

namespace engine_test {

// The tolerance holds for each axis, not for the distance: 0.00009 off on all three passes, though
// the length is about 0.00016. A NaN fails, since its comparison is false.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
  engine::Vector3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " is not within " << tolerance << " of " << expected;
}

// The same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual,
                                               engine::Quaternion expected,
                                               float tolerance = 1e-5f) {
  // For unit quaternions this is the cosine of half the angle between them; the default tolerance
  // lets through about half a degree.
  float dot = std::fabs(engine::Quaternion::Dot(actual, expected));
  if (dot >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " is not the rotation " << expected << " (|dot| " << dot << ")";
}

}  // namespace engine_test
