/*
 * Checks the shape queries on WorldShape values built straight from numbers, with no scene and no
 * physics step. Small builders turn centres, sizes and angles into boxes and round shapes, and the
 * tests hand these to the overlap, segment-to-box and ray functions. Overlaps and rays run from
 * tables of expected answers, while the segment distance is held against a brute-force search over
 * random boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/Quaternion.h"
#include "platform/engine/ShapeQueries.h"

namespace {

using namespace engine;

// The size is the full edge length and is halved for WorldShape::Box. The angles come yaw first,
// while Quaternion::Euler is given pitch first, so Box(c, s, 45) turns about y.
WorldShape Box(Vector3 center, Vector3 size, float yaw = 0, float pitch = 0, float roll = 0) {
  Quaternion q = Quaternion::Euler(pitch, yaw, roll);
  const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
  return WorldShape::Box(center, axes, size * 0.5f);
}
// A ball is a round shape whose segment has both ends at one point.
WorldShape Ball(Vector3 c, float r) { return WorldShape::Round(c, c, r); }
WorldShape Capsule(Vector3 a, Vector3 b, float r) { return WorldShape::Round(a, b, r); }

TEST(PhysicsShape, OverlapTable) {
  struct Case {
    const char* name;
    WorldShape s, t;
    bool overlap;
  };
  const Vector3 two{2, 2, 2};
  // The box turned 45 degrees has a face 1 m out along the diagonal. The small box at (1.3, 0,
  // 1.3) has its centre 1.84 along it and reaches back 0.71, which leaves a gap; at (1, 0, 1) the
  // centre is at 1.41 and they overlap. The crossed edges each reach 1.41 toward the other, so
  // centres 2.9 apart miss and 2.7 apart meet.
  const Case cases[] = {
      {"boxes sharing a corner region", Box({0, 0, 0}, two), Box({1.5f, 0.5f, 1.5f}, two), true},
      {"boxes apart", Box({0, 0, 0}, two), Box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"boxes touching faces", Box({0, 0, 0}, two), Box({2, 0, 0}, two), false},
      // Their bounds overlap, the turned box's face keeps them apart.
      {"turned box off a corner", Box({0, 0, 0}, two, 45), Box({1.3f, 0, 1.3f}, {1, 1, 1}), false},
      {"turned box reaching in", Box({0, 0, 0}, two, 45), Box({1.0f, 0, 1.0f}, {1, 1, 1}), true},
      // An edge along x under an edge along z: only their cross product (y) separates them.
      {"crossed edges apart", Box({0, 0, 0}, two, 0, 45), Box({0, 2.9f, 0}, two, 0, 0, 45), false},
      {"crossed edges meeting", Box({0, 0, 0}, two, 0, 45), Box({0, 2.7f, 0}, two, 0, 0, 45), true},
      {"ball off a box corner", Box({0, 0, 0}, two), Ball({1.5f, 1.5f, 0}, 0.6f), false},
      {"ball at a box corner", Box({0, 0, 0}, two), Ball({1.5f, 1.5f, 0}, 0.8f), true},
      {"ball inside a box", Box({0, 0, 0}, two), Ball({0.2f, 0, 0}, 0.1f), true},
      {"ball off a turned box", Ball({1.2f, 0, 0}, 0.1f), Box({0, 0, 0}, two, 45), true},
      {"ball beside a turned box", Ball({0, 0, 1.3f}, 0.2f), Box({0, 0, 0}, {2, 2, 0.5f}, 30),
       false},
      {"figure beside a wall", Capsule({0, 0.5f, 0}, {0, 2, 0}, 0.5f), Box({1.2f, 1, 0}, {1, 2, 4}),
       false},
      {"figure against a wall", Capsule({0, 0.5f, 0}, {0, 2, 0}, 0.5f),
       Box({0.9f, 1, 0}, {1, 2, 4}), true},
      {"lying capsule over a crate", Capsule({-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f),
       Box({0, 0.5f, 0}, two), true},
      {"lying capsule above a crate", Capsule({-3, 2.6f, 0}, {3, 2.6f, 0}, 0.5f),
       Box({0, 0.5f, 0}, two), false},
      {"crossing capsules", Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
       Capsule({0, -1, 0.5f}, {0, 1, 0.5f}, 0.3f), true},
      {"parallel capsules apart", Capsule({0, 0, 0}, {0, 2, 0}, 0.3f),
       Capsule({0.7f, 0, 0}, {0.7f, 2, 0}, 0.3f), false},
      {"balls touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), false},
      {"balls overlapping", Ball({0, 0, 0}, 1), Ball({1.9f, 0, 0}, 1), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapes::Overlaps(c.s, c.t), c.overlap) << c.name;
    // The answer must not depend on which shape is passed first, which matters for mixed pairs
    // such as ball and box.
    EXPECT_EQ(shapes::Overlaps(c.t, c.s), c.overlap) << c.name << " (swapped)";
  }
}

// The closed-form segment-to-box distance never misses a nearer point that dense sampling of
// the segment finds, and finds points at most a sampling step nearer.
TEST(PhysicsShape, SegmentToBoxDistanceMatchesDenseSampling) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> spot(-3, 3), size(0.2f, 3), angle(0, 360);
  for (int trial = 0; trial < 200; ++trial) {
    WorldShape box = Box({spot(rng), spot(rng), spot(rng)}, {size(rng), size(rng), size(rng)},
                         angle(rng), angle(rng));
    Vector3 a{spot(rng), spot(rng), spot(rng)}, b{spot(rng), spot(rng), spot(rng)};
    Vector3 onSegment, onBox;
    // The query returns the squared distance, hence the root, and fills in the two points that
    // realise it.
    float exact = std::sqrt(shapes::ClosestSegmentBox(a, b, box, onSegment, onBox));
    float sampled = INFINITY;
    constexpr int kSamples = 2000;
    for (int i = 0; i <= kSamples; ++i) {
      Vector3 p = Vector3::LerpUnclamped(a, b, static_cast<float>(i) / kSamples);
      // The nearest box point to p is found by clamping p's offset along each box axis to the half
      // extent. A point inside the box maps to itself and gives distance 0.
      Vector3 q = box.center;
      for (int k = 0; k < 3; ++k)
        q += box.axis[k] * std::clamp(Vector3::Dot(p - box.center, box.axis[k]), -box.HalfAlong(k),
                                      box.HalfAlong(k));
      sampled = std::min(sampled, Vector3::Distance(p, q));
    }
    // Moving along the segment changes the distance by no more than the length moved, so the best
    // sample cannot be worse than the true minimum by more than one step.
    float step = Vector3::Distance(a, b) / kSamples;
    EXPECT_LE(exact, sampled + 1e-4f) << "trial " << trial;
    EXPECT_GE(exact, sampled - step - 1e-4f) << "trial " << trial;
    EXPECT_NEAR(Vector3::Distance(onSegment, onBox), exact, 1e-4f) << "trial " << trial;
  }
}

TEST(PhysicsShape, RaysEnterRoundShapesWhereTheySurfaceAndNeverFromInside) {
  struct Case {
    const char* name;
    WorldShape s;
    Vector3 origin, dir;
    float distance;  // < 0: no hit
  };
  // The caps add the radius beyond the segment, so the post spans y = 0 to 3: a ray from y = 10
  // straight down enters after 7 m.
  const WorldShape post = Capsule({0, 0.5f, 0}, {0, 2.5f, 0}, 0.5f);
  const Case cases[] = {
      {"capsule side", post, {-3, 1, 0}, {1, 0, 0}, 2.5f},
      {"capsule top cap along the axis", post, {0, 10, 0}, {0, -1, 0}, 7.0f},
      {"capsule bottom cap from below", post, {0, -2, 0}, {0, 1, 0}, 2.0f},
      {"capsule grazed by a miss", post, {-3, 1, 0.6f}, {1, 0, 0}, -1},
      {"from inside the capsule", post, {0, 1, 0}, {1, 0, 0}, -1},
      {"ball ahead", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4.0f},
      {"ball behind", Ball({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, -1},
      {"from inside the ball", Ball({0, 0, 0}, 1), {0, 0, 0.5f}, {0, 0, 1}, -1},
  };
  for (const Case& c : cases) {
    ShapeRayHit hit;
    bool got = shapes::Raycast(c.s, c.origin, c.dir, 100, hit);
    ASSERT_EQ(got, c.distance >= 0) << c.name;
    if (got) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    }
  }
}

}  // namespace
