/*
 * Small value types for three and two float components, with arithmetic that returns new values
 * and only the compound operators changing their object. Functions that divide by a length test it
 * first and return a defined result for a vector too short to have a direction. The operations
 * that need no square root or library call are constexpr, so they can be used in constants.
 */
#pragma once
// Three-component vector in the game's space: left-handed, +x right, +y up, +z forward,
// units are metres.
#include <cmath>

#include "platform/engine/Mathf.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Has no check for zero; Normalized and MoveTowards test the length before they divide.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // Exact comparison of each component without tolerance, so results that differ only by rounding
  // are unequal.
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root, which is enough for comparing lengths against a squared limit.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    // Below this length the direction would be mostly rounding noise, so the result is zero rather
    // than a unit vector; callers must allow for that. (3, 0, 4) gives (0.6, 0, 0.8).
    return m > 1e-5f ? *this / m : Zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping the arguments flips the sign: Cross(Right(), Up()) is
  // Forward().
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component; the interface tree uses it to carry scale from parent to
  // child.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // A t outside 0..1 goes past the ends: from 0 to 10, t = 1.5 gives 15, where Lerp stops at 10.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves current toward target by at most maxDistance, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float len = d.Magnitude();
    // Returns the target itself, so arrival is exact: with a step of 3, x goes from 0 to 3 towards
    // 10, and from 8 straight to 10. The second test prevents a division by zero when maxDistance
    // is negative.
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
  }
  // Unsigned angle in degrees between two directions; 0 when either is (almost) zero.
  static float Angle(Vector3 a, Vector3 b) {
    // Dividing by both lengths means the inputs need not be normalized: Right() and Up() have dot
    // product 0, which gives 90 degrees.
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors slightly past 1, where acos returns NaN.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
  }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xx, float yy) : x(xx), y(yy) {}
  static constexpr Vector2 Zero() { return {0, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Exact as well; UIRect relies on this to notice that a transform has moved since the layout
  // wrote it.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  Vector2 Normalized() const {
    float m = Magnitude();
    // Uses the same length limit as Vector3, with zero as the result below it.
    return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
  }
};

}  // namespace engine
