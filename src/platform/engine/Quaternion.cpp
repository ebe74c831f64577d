#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
  return AngleAxis(yawY, Vector3::Up()) * AngleAxis(pitchX, Vector3::Right()) *
         AngleAxis(rollZ, Vector3::Forward());
}

// Builds the quaternion of the orthonormal basis with columns right, up, forward.
static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  if (up == Vector3::Up()) return LookRotation(forward);
  return LookRotationByBasis(forward, up);
}

Quaternion Quaternion::LookRotationByBasis(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Looking along up, so up says nothing about roll: a level forward takes the world's up;
    // a vertical one keeps yaw 0 and pitches straight up or down.
    if (std::fabs(f.y) < 0.5f) return LookRotation(f);
    return AngleAxis(f.y > 0.0f ? -90.0f : 90.0f, Vector3::Right());
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (d > 1.0f - Mathf::Epsilon) return 0.0f;
  return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

bool Quaternion::ApproximatelyEqual(Quaternion a, Quaternion b) {
  return std::fabs(Dot(a, b)) > 1.0f - Mathf::Epsilon;
}

// The slerp of a toward b, with b already on a's side of the sphere (d = Dot(a, b) >= 0).
// halfAngle is acos(min(d, 1)) where the caller has it already, or negative.
static Quaternion SlerpSameSide(Quaternion a, Quaternion b, float d, float t, float halfAngle) {
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = halfAngle >= 0.0f ? halfAngle : std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  return SlerpSameSide(a, b, d, t, -1.0f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Angle then SlerpUnclamped, with the one arc cosine both take: figures and agents turn
// with this every frame.
Quaternion Quaternion::TurnTowards(Quaternion from, Quaternion to, float dot, float maxDegrees) {
  const float d = std::min(std::fabs(dot), 1.0f);
  const float halfAngle = std::acos(d);
  const float angle = halfAngle * 2.0f * Mathf::Rad2Deg;
  const float t = std::min(1.0f, maxDegrees / angle);
  if (dot < 0.0f) return SlerpSameSide(from, {-to.x, -to.y, -to.z, -to.w}, -dot, t, halfAngle);
  return SlerpSameSide(from, to, dot, t, halfAngle);
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix entries of M = Ry * Rx * Rz that the decomposition needs.
  float xx = x * x, yy = y * y, zz = z * z;
  float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  float m00 = 1 - 2 * (yy + zz);
  float m02 = 2 * (xz + wy);
  float m10 = 2 * (xy + wz);
  float m11 = 1 - 2 * (xx + zz);
  float m12 = 2 * (yz - wx);
  float m20 = 2 * (xz - wy);
  float m22 = 1 - 2 * (xx + yy);

  float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {  // gimbal lock: fold roll into yaw
    yaw = std::atan2(-m20, m00);
    roll = 0.0f;
  }
  return {Mathf::Repeat360(pitch * Mathf::Rad2Deg), Mathf::Repeat360(yaw * Mathf::Rad2Deg),
          Mathf::Repeat360(roll * Mathf::Rad2Deg)};
}

}  // namespace engine
