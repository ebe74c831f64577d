// Overlap, ray and contact queries on world shapes (see ShapeQueries.h for the approach).
#include "platform/engine/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {

namespace {
constexpr float kTiny = 1e-12f;
constexpr float kParallel = 1e-6f;  // slack on the box-box axes of nearly parallel edges

bool RoundIsPoint(const WorldShape& s) { return (s.b - s.a).SqrMagnitude() <= kTiny; }

float PointBoxSq(Vector3 p, const WorldShape& box) {
  float sq = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float out = std::fabs(Vector3::Dot(p - box.center, box.axis[i])) - box.HalfAlong(i);
    if (out > 0.0f) sq += out * out;
  }
  return sq;
}

// A figure standing in a volume usually has an end of its core inside it: that settles most
// overlap tests without the full closest-point search.
bool RoundBoxOverlap(const WorldShape& s, const WorldShape& box) {
  float r2 = s.radius * s.radius;
  if (PointBoxSq(s.a, box) < r2 || PointBoxSq(s.b, box) < r2) return true;
  if (RoundIsPoint(s)) return false;
  Vector3 c1, c2;
  return ClosestSegmentBox(s.a, s.b, box, c1, c2) < r2;
}

bool BoxesOverlap(const WorldShape& p, const WorldShape& q) {
  float r[3][3], absR[3][3], t[3];
  Vector3 d = q.center - p.center;
  for (int i = 0; i < 3; ++i) {
    t[i] = Vector3::Dot(d, p.axis[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(p.axis[i], q.axis[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  }
  // p's face normals, then q's.
  for (int i = 0; i < 3; ++i) {
    float rq = q.half.x * absR[i][0] + q.half.y * absR[i][1] + q.half.z * absR[i][2];
    if (std::fabs(t[i]) >= p.HalfAlong(i) + rq) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float rp = p.half.x * absR[0][j] + p.half.y * absR[1][j] + p.half.z * absR[2][j];
    float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) >= rp + q.HalfAlong(j)) return false;
  }
  // The nine cross products of an edge of p with an edge of q. For nearly parallel edges the
  // product vanishes and rounding alone could "separate" along it: the slack prevents that.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] += kParallel;
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float rp = p.HalfAlong(i1) * absR[i2][j] + p.HalfAlong(i2) * absR[i1][j];
      float rq = q.HalfAlong(j1) * absR[i][j2] + q.HalfAlong(j2) * absR[i][j1];
      float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(along) >= rp + rq) return false;
    }
  }
  return true;
}

bool RayBox(const WorldShape& box, Vector3 origin, Vector3 dir, float maxDistance,
            ShapeRayHit& hit) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  Vector3 normal;
  for (int i = 0; i < 3; ++i) {
    float o = Vector3::Dot(origin - box.center, box.axis[i]);
    float d = Vector3::Dot(dir, box.axis[i]);
    float h = box.HalfAlong(i);
    if (std::fabs(d) <= kTiny) {
      if (std::fabs(o) > h) return false;  // parallel to this slab and outside it
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) {
      tNear = t1;
      normal = d > 0.0f ? -box.axis[i] : box.axis[i];
    }
    tFar = std::min(tFar, t2);  // tFar is never NaN: the same value as fmin, without its call
    if (tNear > tFar) return false;
  }
  // tNear < 0: the box is behind the origin, or the origin is inside it.
  if (tNear < 0.0f || tNear > maxDistance) return false;
  hit = {tNear, origin + dir * tNear, normal};
  return true;
}

// First entry into a sphere the origin is outside of; negative when there is none ahead.
float RaySphere(Vector3 center, float radius, Vector3 origin, Vector3 dir) {
  Vector3 oc = origin - center;
  float b = Vector3::Dot(oc, dir);
  float c = oc.SqrMagnitude() - radius * radius;
  float disc = b * b - c;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}

// First entry into the side of the capsule's cylinder, within the length of its segment.
float RayCylinderSide(const WorldShape& s, Vector3 origin, Vector3 dir) {
  Vector3 ba = s.b - s.a;
  Vector3 oa = origin - s.a;
  float baba = Vector3::Dot(ba, ba);
  float bard = Vector3::Dot(ba, dir);
  float baoa = Vector3::Dot(ba, oa);
  float qa = baba - bard * bard;
  if (qa <= kTiny * baba) return -1.0f;  // along the axis: only the caps can be met
  float qb = baba * Vector3::Dot(dir, oa) - baoa * bard;
  float qc = baba * oa.SqrMagnitude() - baoa * baoa - s.radius * s.radius * baba;
  float disc = qb * qb - qa * qc;
  if (disc < 0.0f) return -1.0f;
  float t = (-qb - std::sqrt(disc)) / qa;
  float y = baoa + t * bard;
  return (y > 0.0f && y < baba) ? t : -1.0f;
}

bool RayRound(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance,
              ShapeRayHit& hit) {
  Vector3 onCore, self;
  float inside = ClosestSegmentSegment(s.a, s.b, origin, origin, onCore, self);
  if (inside < s.radius * s.radius) return false;
  // The capsule is the union of its cylinder side and two end spheres; the ray enters it
  // where it first enters one of them.
  float best = std::numeric_limits<float>::infinity();
  for (float t : {RaySphere(s.a, s.radius, origin, dir),
                  RoundIsPoint(s) ? -1.0f : RaySphere(s.b, s.radius, origin, dir),
                  RoundIsPoint(s) ? -1.0f : RayCylinderSide(s, origin, dir)})
    if (t >= 0.0f && t < best) best = t;
  if (best > maxDistance) return false;
  Vector3 point = origin + dir * best;
  ClosestSegmentSegment(s.a, s.b, point, point, onCore, self);
  hit = {best, point, (point - onCore).Normalized()};
  return true;
}

// A direction to push a round shape whose core touches the other's core, where the closest
// points give none: sideways, away from the other's centre.
Vector3 FallbackNormal(const WorldShape& round, const WorldShape& other) {
  Vector3 away = round.center - other.center;
  away.y = 0.0f;
  Vector3 n = away.Normalized();
  return n.SqrMagnitude() > 0.0f ? n : Vector3::Right();
}

bool ContactRoundRound(const WorldShape& s, const WorldShape& o, ShapeContact& contact) {
  Vector3 c1, c2;
  float reach = s.radius + o.radius;
  float sq = ClosestSegmentSegment(s.a, s.b, o.a, o.b, c1, c2);
  if (sq >= reach * reach) return false;
  float d = std::sqrt(sq);
  contact.normal = d > 1e-6f ? (c1 - c2) / d : FallbackNormal(s, o);
  contact.depth = reach - d;
  return true;
}

bool ContactRoundBox(const WorldShape& s, const WorldShape& box, ShapeContact& contact) {
  Vector3 onSegment, onBox;
  float sq = ClosestSegmentBox(s.a, s.b, box, onSegment, onBox);
  if (sq >= s.radius * s.radius) return false;
  float d = std::sqrt(sq);
  if (d > 1e-6f) {
    contact.normal = (onSegment - onBox) / d;
    contact.depth = s.radius - d;
    return true;
  }
  // The core is inside the box: leave through the nearest face.
  float least = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float x = Vector3::Dot(onSegment - box.center, box.axis[i]);
    float room = box.HalfAlong(i) - std::fabs(x);
    if (room >= least) continue;
    least = room;
    contact.normal = x < 0.0f ? -box.axis[i] : box.axis[i];
  }
  contact.depth = s.radius + least;
  return true;
}
}  // namespace

bool Overlaps(const WorldShape& s, const WorldShape& t) {
  if (s.kind == WorldShape::Kind::Box && t.kind == WorldShape::Kind::Box) return BoxesOverlap(s, t);
  if (s.kind == WorldShape::Kind::Box) return Overlaps(t, s);
  if (t.kind == WorldShape::Kind::Box) return RoundBoxOverlap(s, t);
  Vector3 c1, c2;
  float reach = s.radius + t.radius;
  return ClosestSegmentSegment(s.a, s.b, t.a, t.b, c1, c2) < reach * reach;
}

bool Raycast(const WorldShape& s, Vector3 origin, Vector3 unitDirection, float maxDistance,
             ShapeRayHit& hit) {
  if (s.kind == WorldShape::Kind::Box) return RayBox(s, origin, unitDirection, maxDistance, hit);
  return RayRound(s, origin, unitDirection, maxDistance, hit);
}

bool Contact(const WorldShape& round, const WorldShape& other, ShapeContact& contact) {
  if (other.kind == WorldShape::Kind::Box) return ContactRoundBox(round, other, contact);
  return ContactRoundRound(round, other, contact);
}

}  // namespace engine::shapes
