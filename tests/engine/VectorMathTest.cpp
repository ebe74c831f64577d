/*
 * Checks vector and scalar math helpers on small values worked out by hand, with attention to the
 * edges: zero vectors, steps that would overshoot, and rounding at the end of a range. Angle and
 * wrapping cases are tables run through parameterized tests, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MathExpect.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Vector3.h"

namespace {

using engine::Vector3;
using engine_test::Near;
namespace Mathf = engine::Mathf;

// The order of the arguments sets the sign; swapped, the result would point backwards.
TEST(Vector3, CrossOfRightAndUpIsForward) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

struct AngleCase {
  Vector3 a;
  Vector3 b;
  float degrees;
};

class VectorAngle : public ::testing::TestWithParam<AngleCase> {};

// The vectors differ in length to show that only direction counts. A zero vector has no direction,
// and its angle must be 0 rather than the NaN of a division by zero.
INSTANTIATE_TEST_SUITE_P(Pairs, VectorAngle,
                         ::testing::Values(AngleCase{{1, 0, 0}, {0, 0, 1}, 90},
                                           AngleCase{{1, 0, 0}, {-3, 0, 0}, 180},
                                           AngleCase{{2, 2, 0}, {1, 0, 0}, 45},
                                           AngleCase{{1, 0, 0}, {5, 0, 0}, 0},
                                           AngleCase{{0, 0, 0}, {1, 0, 0}, 0}));

TEST_P(VectorAngle, IsTheUnsignedAngleInDegrees) {
  EXPECT_NEAR(Vector3::Angle(GetParam().a, GetParam().b), GetParam().degrees, 1e-3f);
}

TEST(Vector3, MoveTowardsStopsAtTheTarget) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  // Just 1 unit is left, less than the step of 3, so the result is the target exactly. With no
  // distance left there is no direction to divide out.
  EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3), Vector3(1, 1, 1));
}

TEST(Vector3, NormalizedKeepsTheDirectionAndLeavesZeroAlone) {
  EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
  // Dividing by a length of 0 would give NaN.
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 0.25f), Vector3(2.5f, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
}

struct WrapCase {
  float degrees;
  float wrapped;
};

class Repeat360 : public ::testing::TestWithParam<WrapCase> {};

// -1e-8 is the delicate case: in float, adding 360 to it rounds to exactly 360, which lies outside
// the range.
INSTANTIATE_TEST_SUITE_P(Angles, Repeat360,
                         ::testing::Values(WrapCase{-30, 330}, WrapCase{360, 0},
                                           WrapCase{720.5f, 0.5f}, WrapCase{-360, 0},
                                           WrapCase{-1e-8f, 0}, WrapCase{359.5f, 359.5f}));

TEST_P(Repeat360, WrapsIntoZeroToThreeSixty) {
  EXPECT_NEAR(Mathf::Repeat360(GetParam().degrees), GetParam().wrapped, 1e-3f);
  EXPECT_LT(Mathf::Repeat360(GetParam().degrees), 360.0f);
}

TEST(Mathf, Repeat360NeverGivesNegativeZero) {
  // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(Mathf::Repeat360(-0.0f)));
  EXPECT_FALSE(std::signbit(Mathf::Repeat360(-360.0f)));
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // The step is a distance without sign, so it also works downwards.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(Mathf, ApproximatelyToleratesRoundingOnly) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // The gap is a hundred thousandth of the value, the same proportion as in the line above.
  EXPECT_FALSE(Mathf::Approximately(1000.0f, 1000.01f));
}

TEST(Mathf, LerpClampsItsParameter) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 7), 4);
  // 2 + (4 - 2) * -1 = 0, which is below the start.
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, -1), 0);
}

}  // namespace
