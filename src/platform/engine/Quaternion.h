#pragma once
// Unit quaternion rotations in the game's left-handed, y-up space.
//
// Euler angles are degrees applied roll (z) first, then pitch (x), then yaw (y), so
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// Positive yaw turns +z toward +x (clockwise seen from above); positive pitch tips +z down.
#include <cmath>

#include "platform/engine/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float pitchX, float yawY, float rollZ);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation whose +z points along forward and whose +y lies in the plane of forward and up.
  // A zero forward gives the identity; a forward parallel to up uses the world's up instead,
  // or, when vertical, keeps yaw 0 and looks straight up or down.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Rotates from toward to by at most maxDegrees; never overshoots.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Angle in degrees between two rotations; 0 when they are equal within tolerance.
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Equal within tolerance: the quaternion dot product is within 1e-6 of 1 (either sign).
  static bool ApproximatelyEqual(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
  Vector3 EulerAngles() const;
  // Every rotation a transform is given is normalized: one division, not four, and none for
  // a rotation whose squared length is exactly one (its scale would be exactly one too).
  Quaternion Normalized() const {
    const float sq = x * x + y * y + z * z + w * w;
    if (sq == 1.0f) return *this;
    if (sq < 1e-24f) return Identity();
    const float inverse = 1.0f / std::sqrt(sq);
    return {x * inverse, y * inverse, z * inverse, w * inverse};
  }
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  // Composition: (a * b) applies b first, then a.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a vector.
  constexpr Vector3 operator*(Vector3 v) const {
    // t = 2 * cross(q.xyz, v); v' = v + w * t + cross(q.xyz, t)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
