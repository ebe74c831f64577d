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
  static Quaternion LookRotation(Vector3 forward, Vector3 up);
  // The same for the world's up. Figures face their way with this every frame, so the usual
  // case is written here, where the caller's arithmetic runs straight into it; a direction
  // too short to say, almost vertical, or too long to square in a float takes the basis.
  static Quaternion LookRotation(Vector3 forward) {
    const float lengthSq = forward.SqrMagnitude();
    const float levelSq = forward.x * forward.x + forward.z * forward.z;
    if (lengthSq > 1e-10f && lengthSq < 1e30f && levelSq >= 1e-10f * lengthSq)
      return LookRotationUpright(forward, levelSq, lengthSq);
    return LookRotationByBasis(forward, Vector3::Up());
  }
  // Rotates from toward to by at most maxDegrees; never overshoots. Nearly every call of a
  // walking figure finds it facing its way already, so that answer is given here.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float dot = Dot(from, to);
    if (std::fabs(dot) > 1.0f - Mathf::Epsilon) return to;  // Angle is 0
    return TurnTowards(from, to, dot, maxDegrees);
  }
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

 private:
  // The rotation yaw * pitch that turns +z along d (level part of squared length levelSq,
  // squared length lengthSq), for the world's up. Each half-angle turn follows from the
  // direction without a trigonometric function (a turn taking +z onto v is proportional to
  // (cross(z, v), |v| + dot(z, v))), and the two are multiplied out by hand: the two square
  // roots of the lengths do not wait for each other, and only the product is scaled. Its sign
  // is the one the general way picks for the same basis (the component of the largest
  // diagonal term positive), so callers get the same numbers as the general way gives.
  static Quaternion LookRotationUpright(Vector3 d, float levelSq, float lengthSq) {
    const float h = std::sqrt(levelSq);   // length of the level part of d
    const float l = std::sqrt(lengthSq);  // length of d
    // The yaw half-turn is ~ (0, d.x, 0, h + d.z), or equally ~ (0, h - d.z, 0, d.x): the
    // second where d looks backwards, so that neither term cancels out to nothing.
    const bool ahead = d.z >= 0.0f;
    const float yawS = ahead ? d.x : h - d.z;
    const float yawC = ahead ? h + d.z : d.x;
    // The pitch half-turn is ~ (-d.y, 0, 0, l + h): positive pitch tips +z down.
    const float pitchC = l + h;
    const Quaternion q{-yawC * d.y, yawS * pitchC, yawS * d.y, yawC * pitchC};
    // The basis's diagonal right.x = d.z / h, up.y = h / l, forward.z = d.z / l, times h * l.
    const float d0 = d.z * l, d1 = levelSq, d2 = d.z * h;
    float positive = q.w;
    if (!(d0 + d1 + d2 > 0.0f)) positive = d0 > d1 && d0 > d2 ? q.x : d1 > d2 ? q.y : q.z;
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    const float scale = (positive < 0.0f ? -1.0f : 1.0f) / norm;
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
  }
  // The rotation of the basis with columns right = cross(up, f), up = cross(f, right), f.
  static Quaternion LookRotationByBasis(Vector3 forward, Vector3 up);
  // RotateTowards of two rotations apart (dot = Dot(from, to)).
  static Quaternion TurnTowards(Quaternion from, Quaternion to, float dot, float maxDegrees);
};

}  // namespace engine
