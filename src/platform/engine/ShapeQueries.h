#pragma once
// Geometric queries on world shapes: overlap tests for trigger pairs, ray casts, and the
// penetration of a round shape (a character controller) into a solid.
//
// Box against box is a separating-axis test over the 15 axes of two oriented boxes. Everything
// round reduces to a closest-points problem between the core segment and the other shape's
// core (a segment, or the solid box); the segment-to-box distance is exact: along the segment
// the squared distance to the box is a convex piecewise quadratic, broken where the segment
// crosses a face plane, so each piece is minimised in closed form.
#include "platform/engine/WorldShape.h"

namespace engine {

// Where a ray meets a shape.
struct ShapeRayHit {
  float distance = 0.0f;  // metres along the (unit) direction
  Vector3 point;
  Vector3 normal;  // outward, at the point
};

// How a round shape (the moving one) sits inside another shape: moving it by normal * depth
// separates them.
struct ShapeContact {
  Vector3 normal;  // unit, from the other shape toward the round one
  float depth = 0.0f;
};

namespace shapes {

// True when the shapes share interior points (touching surfaces do not count).
bool Overlaps(const WorldShape& s, const WorldShape& t);

// The first point along the ray within maxDistance; a shape that contains the origin is never
// hit (a figure's own ray from inside its body passes through it).
bool Raycast(const WorldShape& s, Vector3 origin, Vector3 unitDirection, float maxDistance,
             ShapeRayHit& hit);

// Penetration of the round shape into other; false when they do not overlap.
bool Contact(const WorldShape& round, const WorldShape& other, ShapeContact& contact);

// Closest points between two segments p1..q1 and p2..q2; returns the squared distance.
float ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                            Vector3& c2);
// Closest points between segment a..b and a box; returns the squared distance (0 inside).
float ClosestSegmentBox(Vector3 a, Vector3 b, const WorldShape& box, Vector3& onSegment,
                        Vector3& onBox);

}  // namespace shapes

}  // namespace engine
