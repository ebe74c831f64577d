/*
 * Checks building, composing, inverting, interpolating and stepping rotations, and reading angles
 * back from them. Expected results come from three sources: vectors worked out by hand, a second
 * route to the same rotation, and relations such as an inverse cancelling its rotation.
 * Parameterised suites hold tables of cases whose body runs once per row, while single properties
 * stand in plain tests. Angles are in degrees throughout. A rotation has two quaternions, q and
 * -q, so some tests compare rotations and others compare the numbers themselves, and the choice
 * matters when changing one.
 */
#include "platform/engine/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/MathExpect.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine_test::Near;
using engine_test::SameRotation;

// With pitch and roll zero this is a plain turn about the up axis, so the angle between two of
// them can be read off their arguments: Yaw(10) and Yaw(350) are 20 degrees apart.
Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }

// Shortest signed difference of two angles in degrees.
float AngleDifference(float a, float b) {
  // Adding 540, which is 360 plus 180, keeps fmod's argument positive for differences above -540
  // and centres the result on zero. For 359.9 against 0 the sum is 899.9, the remainder 179.9, and
  // the difference -0.1, returned as 0.1.
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  return std::fabs(d);
}

struct EulerCase {
  // Pitch, yaw and roll in x, y and z, in degrees.
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

class EulerRotates : public ::testing::TestWithParam<EulerCase> {};

// Roll first, then pitch, then yaw; yaw turns +z toward +x, pitch tips +z down, roll turns +x
// toward +y. The mixed cases give different answers in any other order.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, EulerRotates,
    ::testing::Values(
        EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}}, EulerCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}}, EulerCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}}, EulerCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}}, EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        EulerCase{{58, 133, 0}, {0, 0, 1}, {0.388f, -0.848f, -0.361f}}));

TEST_P(EulerRotates, TurnsTheVectorAsComputedByHand) {
  const EulerCase& c = GetParam();
  // The tolerance is this wide because the last row's expected vector is rounded to three
  // decimals. Order shows in the row {90, 90, 0}: pitch first sends +z to -y, which yaw leaves
  // alone, whereas yaw first would end at +x.
  EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-3f));
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
  for (Vector3 e : {Vector3{58, 133, 0}, Vector3{-20, 75, 40}, Vector3{170, -10, 300}}) {
    // The right-hand factor acts first, so writing yaw, pitch, roll from left to right applies
    // roll first. All three axes are the fixed world axes.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                          Quaternion::AngleAxis(e.x, Vector3::Right()) *
                          Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
  }
}

TEST(Quaternion, CompositionAppliesTheRightHandSideFirst) {
  // Pitch sends forward to -y, which lies on the yaw axis, so the yaw that follows cannot move it.
  Quaternion pitchThenYaw = Yaw(90) * Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(Near(pitchThenYaw * Vector3::Forward(), {0, -1, 0}));
  // Here yaw sends forward to +x, which lies on the pitch axis, so the pitch leaves it there. The
  // two orders therefore end at different vectors.
  Quaternion yawThenPitch = Quaternion::Euler(90, 0, 0) * Yaw(90);
  EXPECT_TRUE(Near(yawThenPitch * Vector3::Forward(), {1, 0, 0}));
}

TEST(Quaternion, InverseUndoesTheRotation) {
  Quaternion q = Quaternion::Euler(58, 133, 20);
  EXPECT_TRUE(Near(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3}));
  EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
}

TEST(Quaternion, AngleAxisAboutNothingIsTheIdentity) {
  // A zero axis has no direction to normalise, so the 45 degrees are dropped and the result is the
  // identity.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

// Angles that EulerAngles gives back unchanged: pitch in (-90, 90) written in [0, 360).
class EulerAnglesRoundTrip : public ::testing::TestWithParam<Vector3> {};

// Pitch 330 stands for -30 and 271 for -89. The rows with 89 and 271 sit one degree from vertical,
// close to where yaw and roll stop being separable.
INSTANTIATE_TEST_SUITE_P(Canonical, EulerAnglesRoundTrip,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{30, 200, 10},
                                           Vector3{10, 350, 0}, Vector3{330, 45, 270},
                                           Vector3{58, 133, 0}, Vector3{89, 10, 20},
                                           Vector3{271, 300, 359}));

TEST_P(EulerAnglesRoundTrip, GivesBackTheAnglesItWasMadeFrom) {
  Vector3 e = Quaternion::Euler(GetParam()).EulerAngles();
  // Compared round the circle, since an angle of 359.999 is a correct answer for 0 but plain
  // subtraction would put them almost 360 apart.
  EXPECT_LT(AngleDifference(e.x, GetParam().x), 1e-2f) << e;
  EXPECT_LT(AngleDifference(e.y, GetParam().y), 1e-2f) << e;
  EXPECT_LT(AngleDifference(e.z, GetParam().z), 1e-2f) << e;
}

// Angles with another canonical form (pitch beyond 90, negative, or exactly straight up or
// down, where roll folds into yaw): the rotation survives and every angle is in [0, 360).
class EulerAnglesOtherForm : public ::testing::TestWithParam<Vector3> {};

// Pitch 120 is the same rotation as pitch 60 with yaw and roll both 180. Straight down, roll turns
// against yaw, so {90, 30, 20} equals yaw 10 without roll; straight up they add, so {-90, 30, 20}
// equals yaw 50.
INSTANTIATE_TEST_SUITE_P(Equivalent, EulerAnglesOtherForm,
                         ::testing::Values(Vector3{120, 0, 0}, Vector3{-30, -45, -10},
                                           Vector3{90, 45, 0}, Vector3{90, 30, 20},
                                           Vector3{-90, 30, 20}, Vector3{720, 400, -370}));

TEST_P(EulerAnglesOtherForm, KeepsTheRotation) {
  Quaternion q = Quaternion::Euler(GetParam());
  Vector3 e = q.EulerAngles();
  // The angles may differ from those given, so they are turned back into a rotation before
  // comparing.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "angles " << e;
  for (float a : {e.x, e.y, e.z}) {
    EXPECT_GE(a, 0.0f);
    // The upper end is excluded. A tiny negative angle can round to exactly 360 when 360 is added
    // in float, and that must come out as 0.
    EXPECT_LT(a, 360.0f);
  }
}

struct LookCase {
  // Need not have length one; the rows include lengths 2 and 3.
  Vector3 forward;
  Vector3 expectedEuler;
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

// In {1, -1, 0} the drop equals the horizontal part, so pitch is 45 and yaw 90. Vertical
// directions have no horizontal part to take a yaw from, and zero yaw is expected for them.
INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotation,
    ::testing::Values(LookCase{{0, 0, 1}, {0, 0, 0}}, LookCase{{1, 0, 0}, {0, 90, 0}},
                      LookCase{{0, 0, -3}, {0, 180, 0}}, LookCase{{-1, 0, 0}, {0, 270, 0}},
                      LookCase{{1, -1, 0}, {45, 90, 0}}, LookCase{{0, 1, 1}, {-45, 0, 0}},
                      LookCase{{0, -1, 0}, {90, 0, 0}}, LookCase{{0, 2, 0}, {-90, 0, 0}},
                      LookCase{{0.388f, -0.848f, -0.361f}, {58, 133, 0}}));

TEST_P(LookRotation, PointsForwardAlongTheDirectionWithUpKeptUp) {
  const LookCase& c = GetParam();
  Quaternion q = Quaternion::LookRotation(c.forward);
  EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.expectedEuler), 1e-4f));
  EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
  // Zero is allowed because looking straight up or down lays the up vector flat.
  EXPECT_GE((q * Vector3::Up()).y, 0.0f);
  EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);  // no roll
}

// The world's up takes a shorter way than any other up; a longer up along the same line
// gives the same basis the long way. Both must give the same numbers, sign included (figures
// store the result as their facing), in every octant, straight back, and next to vertical.
TEST(Quaternion, LookRotationWithTheWorldsUpMatchesTheGeneralWay) {
  const Vector3 longUp{0, 2, 0};
  for (Vector3 f : {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0},
                    Vector3{3, 0, -4}, Vector3{-3, 0, -4}, Vector3{1e-4f, 0, -1},
                    Vector3{-1e-4f, 0, -1}, Vector3{0.388f, -0.848f, -0.361f},
                    Vector3{-0.5f, 0.7f, 0.2f}, Vector3{0.6f, 0.1f, -0.79f}, Vector3{-2, -5, -1},
                    Vector3{1e-4f, 1, 0}, Vector3{0, -1, -1e-4f}, Vector3{20, 0.01f, 35}}) {
    const Quaternion fast = Quaternion::LookRotation(f);
    const Quaternion general = Quaternion::LookRotation(f, longUp);
    // Negating all four components leaves the rotation unchanged, so a sign flip shows only when
    // the components are compared one by one.
    EXPECT_NEAR(fast.x, general.x, 2e-6f) << f;
    EXPECT_NEAR(fast.y, general.y, 2e-6f) << f;
    EXPECT_NEAR(fast.z, general.z, 2e-6f) << f;
    EXPECT_NEAR(fast.w, general.w, 2e-6f) << f;
    // Agreement alone would not notice both ways being wrong together, so the result is also tied
    // to the direction asked for.
    EXPECT_TRUE(Near(fast * Vector3::Forward(), f.Normalized(), 1e-5f)) << f;
  }
}

TEST(Quaternion, LookRotationOfNothingIsTheIdentity) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, LookRotationHonoursAnotherUp) {
  // This up is perpendicular to forward, so both can be met exactly.
  Quaternion q = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
  EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Forward()));
  EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::Right()));
}

TEST(Quaternion, LookRotationAlongItsUpStillLooksForward) {
  // Forward and up on one line leave no cross product to take a right axis from. The roll is then
  // arbitrary, so just the forward direction is checked.
  for (Vector3 f : {Vector3{1, 0, 0}, Vector3{0, 0, -2}, Vector3{0, 1, 0}}) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(f, f) * Vector3::Forward(), f.Normalized())) << f;
  }
}

TEST(Quaternion, RotateTowardsStepsAtMostTheGivenAngleAndNeverOvershoots) {
  // About 96.6 degrees from the identity: nine full steps of 10, a tenth of about 6.6, and the
  // rest of the loop checks that it stays on the target.
  const Quaternion target = Quaternion::Euler(20, 95, 0);
  Quaternion q = Quaternion::Identity();
  float remaining = Quaternion::Angle(q, target);
  for (int step = 0; step < 20; ++step) {
    Quaternion next = Quaternion::RotateTowards(q, target, 10.0f);
    EXPECT_LE(Quaternion::Angle(q, next), 10.0f + 1e-2f) << "step " << step;
    float left = Quaternion::Angle(next, target);
    EXPECT_NEAR(left, std::fmax(remaining - 10.0f, 0.0f), 2e-2f) << "step " << step;
    q = next;
    // Each step is judged from the angle measured after the previous one, so rounding does not
    // build up over the loop.
    remaining = left;
  }
  EXPECT_TRUE(SameRotation(q, target));
}

TEST(Quaternion, RotateTowardsWithRoomToSpareArrivesExactly) {
  EXPECT_EQ(Quaternion::RotateTowards(Yaw(30), Yaw(60), 45.0f), Yaw(60));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Yaw(30), Yaw(60), 0.0f), Yaw(30)));
}

// RotateTowards is the angle between the two and a slerp by the share of it that the step
// allows, to the bit: figures' turns must not change with how it is computed. The pairs cover
// both sides of the sphere (a negative dot), a near pair (the slerp's straight-line branch),
// a step larger than the angle, and equal rotations.
TEST(Quaternion, RotateTowardsIsTheAngleAndTheSlerpOfItsShare) {
  // The same rotation as Yaw(100) with the other sign. Its dot product with Yaw(0) is -cos(50),
  // about -0.64, yet the angle between them is still 100 degrees.
  const Quaternion negated{-Yaw(100).x, -Yaw(100).y, -Yaw(100).z, -Yaw(100).w};
  struct Case {
    Quaternion from, to;
    float maxDegrees;
  };
  // Yaw(-170) and Yaw(170) are 20 degrees apart, so a step of 5 is a share of 0.25. The step of
  // 400 exceeds its angle and its share is capped at 1.
  const Case cases[] = {{Yaw(10), Quaternion::Euler(20, 95, 0), 7.5f},
                        {Yaw(0), negated, 30.0f},
                        {Yaw(-170), Yaw(170), 5.0f},
                        {Yaw(40), Yaw(41), 0.25f},
                        {Quaternion::Euler(-30, 45, 10), Yaw(300), 400.0f},
                        {Yaw(75), Yaw(75), 3.0f}};
  for (const Case& c : cases) {
    const float angle = Quaternion::Angle(c.from, c.to);
    // Equal rotations leave no angle to divide by, so the target itself is expected.
    const Quaternion expected =
        angle == 0.0f
            ? c.to
            : Quaternion::SlerpUnclamped(c.from, c.to, std::fmin(1.0f, c.maxDegrees / angle));
    EXPECT_EQ(Quaternion::RotateTowards(c.from, c.to, c.maxDegrees), expected)
        << c.from << " toward " << c.to << " by " << c.maxDegrees;
  }
}

TEST(Quaternion, SlerpHitsItsEndpointsAndTheMidpoint) {
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(90), 0.0f), Yaw(0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(90), 1.0f), Yaw(90)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(90), 0.5f), Yaw(45)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(2), 0.5f), Yaw(1)));
}

TEST(Quaternion, SlerpClampsAndTakesTheShortWayRound) {
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(90), 1.5f), Yaw(90)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(0), Yaw(90), -1.0f), Yaw(0)));
  // The short way from 10 to 350 passes through 0; the midpoint of the long way would be 180.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Yaw(10), Yaw(350), 0.5f), Yaw(0)));
  // Without the clamp, a share of 2 carries on past the end to twice the 90 degrees.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Yaw(0), Yaw(90), 2.0f), Yaw(180)));
}

struct AngleCase {
  Quaternion a;
  Quaternion b;
  float degrees;
};

class QuaternionAngle : public ::testing::TestWithParam<AngleCase> {};

INSTANTIATE_TEST_SUITE_P(
    Pairs, QuaternionAngle,
    ::testing::Values(AngleCase{Yaw(0), Yaw(90), 90}, AngleCase{Yaw(0), Yaw(270), 90},
                      AngleCase{Yaw(0), Yaw(180), 180}, AngleCase{Yaw(10), Yaw(-10), 20},
                      AngleCase{Quaternion::Euler(90, 0, 0), Yaw(90), 120},
                      AngleCase{Quaternion::Euler(58, 133, 0), Quaternion::Euler(58, 133, 0), 0},
                      AngleCase{Yaw(40), Quaternion{0, -0.34202f, 0, -0.939693f}, 0}));

TEST_P(QuaternionAngle, IsTheAngleBetweenTheRotations) {
  // The arccosine is steep near one: a dot product a single float step below 1 already corresponds
  // to about 0.04 degrees, so a much tighter tolerance could fail for equal rotations.
  EXPECT_NEAR(Quaternion::Angle(GetParam().a, GetParam().b), GetParam().degrees, 0.05f);
}

// A unit quaternion whose dot product with the identity is exactly w.
Quaternion WithDotToIdentity(float w) { return {0, std::sqrt(1.0f - w * w), 0, w}; }

TEST(Quaternion, ApproximatelyEqualMeansDotWithinOneMillionthOfOne) {
  Quaternion id = Quaternion::Identity();
  // The two values lie on either side of the limit, not on it, so rounding of w cannot decide the
  // outcome.
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(id, WithDotToIdentity(1.0f - 0.5e-6f)));
  EXPECT_FALSE(Quaternion::ApproximatelyEqual(id, WithDotToIdentity(1.0f - 2e-6f)));
  Quaternion q = Quaternion::Euler(58, 133, 0);
  // The dot product here is -1, so it is its magnitude that has to be near one.
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(q, {-q.x, -q.y, -q.z, -q.w}));
  // One degree gives a dot product of cos(0.5), about 0.00004 below one and well past the limit.
  EXPECT_FALSE(Quaternion::ApproximatelyEqual(Yaw(0), Yaw(1)));
}

}  // namespace
