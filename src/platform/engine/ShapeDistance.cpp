// Closest points between segments and boxes, the core of every query on round shapes.
#include <algorithm>
#include <cmath>

#include "platform/engine/ShapeQueries.h"

namespace engine::shapes {

namespace {
constexpr float kTiny = 1e-12f;

// Sorts a handful of floats in place (the breakpoints of one segment).
void SortSmall(float* v, int n) {
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && v[j] < v[j - 1]; --j) std::swap(v[j], v[j - 1]);
}

// The squared distance from the segment point at t to the box, restricted to [t0, t1] where
// the same faces are outside on every axis, is a quadratic A t^2 + B t + C; this finds its
// minimum on the interval.
struct Piece {
  float t = 0.0f;
  float value = 0.0f;
};

Piece MinimiseOnInterval(const float (&from)[3], const float (&along)[3], const float (&half)[3],
                         float t0, float t1) {
  float mid = 0.5f * (t0 + t1);
  float qa = 0.0f, qb = 0.0f, qc = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float x = from[i] + mid * along[i];
    if (std::fabs(x) <= half[i]) continue;
    float u = from[i] - (x > 0.0f ? half[i] : -half[i]);
    qa += along[i] * along[i];
    qb += 2.0f * u * along[i];
    qc += u * u;
  }
  float t = qa > kTiny ? std::clamp(-qb / (2.0f * qa), t0, t1) : (qb > 0.0f ? t0 : t1);
  return {t, (qa * t + qb) * t + qc};
}
}  // namespace

float ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                            Vector3& c2) {
  Vector3 d1 = q1 - p1;
  Vector3 d2 = q2 - p2;
  Vector3 r = p1 - p2;
  float a = Vector3::Dot(d1, d1);
  float e = Vector3::Dot(d2, d2);
  float f = Vector3::Dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    // Both are points.
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;  // 0 for parallel segments: any s works, take 0
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return (c1 - c2).SqrMagnitude();
}

float ClosestSegmentBox(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSegment,
                        Vector3& onBox) {
  float from[3], along[3], half[3];
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    from[i] = Vector3::Dot(a - box.center, box.axis[i]);
    along[i] = Vector3::Dot(b - a, box.axis[i]);
    half[i] = box.HalfAlong(i);
    if (std::fabs(along[i]) <= kTiny) continue;
    for (float face : {half[i], -half[i]}) {
      float t = (face - from[i]) / along[i];
      if (t > 0.0f && t < 1.0f) breaks[count++] = t;
    }
  }
  breaks[count++] = 1.0f;
  SortSmall(breaks, count);

  Piece best = MinimiseOnInterval(from, along, half, 0.0f, 0.0f);
  for (int k = 0; k + 1 < count; ++k) {
    if (breaks[k + 1] <= breaks[k]) continue;
    Piece p = MinimiseOnInterval(from, along, half, breaks[k], breaks[k + 1]);
    if (p.value < best.value) best = p;
  }

  onSegment = a + (b - a) * best.t;
  onBox = box.center;
  for (int i = 0; i < 3; ++i) {
    float x = std::clamp(from[i] + best.t * along[i], -half[i], half[i]);
    onBox += box.axis[i] * x;
  }
  return (onSegment - onBox).SqrMagnitude();
}

}  // namespace engine::shapes
