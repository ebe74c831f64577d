// What each kind of tween does to its object or value.
#include <array>
#include <vector>

#include "TweenTestWorld.h"

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::Transform;
using engine::Tween;
using engine::TweenEngine;
using engine::Vector3;

using TweenMove = TweenTestWorld;

// OutBack passes its end before coming back, and the coordinates and duration are not binary
// fractions. Exact equality holds only if the last update writes the end itself instead of an
// interpolated value.
TEST_F(TweenMove, MoveLandsExactlyOnItsEndAndCompletesOnce) {
  auto& box = Object();
  box.transform().SetPosition({0.1f, 0.2f, 0.3f});
  const Vector3 end{1.7f, -3.3f, 0.9f};
  int completed = 0;
  tweens.Move(box.transform(), end, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });

  // Thirty frames last 0.5 s, well past the 0.3 s duration, so a second completion would be
  // caught.
  Frames(30, 1.0f / 60.0f);

  EXPECT_EQ(box.transform().Position(), end);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The start is read at the first update, not when the tween is made. Half way from 2 to 4 is 3; a
// start taken in the call would give 2.
TEST_F(TweenMove, StartsFromWhereTheObjectIsAtItsFirstUpdate) {
  auto& box = Object();
  tweens.Move(box.transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  box.transform().SetPosition({2, 0, 0});  // moved before the tween's first frame

  Frames(2);  // half way

  ExpectNear(box.transform().Position(), {3, 0, 0});
}

TEST_F(TweenMove, DefaultEaseIsOutQuad) {
  auto& box = Object();
  tweens.Move(box.transform(), {8, 0, 0}, 1.0f);
  Frames(2);
  ExpectNear(box.transform().Position(), {6, 0, 0});  // OutQuad(0.5) = 0.75
}

// One single-axis operation. The local flag selects the space in which the test reads and writes
// positions, so it must match the space the operation works in.
struct AxisCase {
  const char* name;
  // A plain function pointer is enough because the lambdas that fill it capture nothing.
  Tween (*move)(TweenEngine&, Transform&, float to, float seconds);
  bool local;
  int axis;  // 0 x, 1 y, 2 z
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class SingleAxisMove : public TweenTestWorld, public ::testing::WithParamInterface<AxisCase> {};

// An axis other than 0 or 1 is read as z.
float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

TEST_P(SingleAxisMove, MovesOneAxisAndLeavesTheOthersToOtherCode) {
  const AxisCase& c = GetParam();
  auto& parent = Object("Parent");
  parent.transform().SetPosition({10, 20, 30});
  auto& box = Object("Box", &parent.transform());
  box.transform().SetLocalPosition({1, 2, 3});
  c.move(tweens, box.transform(), 9.0f, 1.0f);

  Frame();
  // Another axis is moved by someone else while the tween runs.
  const int other = (c.axis + 1) % 3;
  // The nudge comes after the first update, when the tween has already read its start. A tween
  // that wrote whole vectors from that start would undo the 5 added here.
  Vector3 p = c.local ? box.transform().LocalPosition() : box.transform().Position();
  (other == 0 ? p.x : other == 1 ? p.y : p.z) += 5.0f;
  if (c.local)
    box.transform().SetLocalPosition(p);
  else
    box.transform().SetPosition(p);
  // One frame has run and three more finish the 1 s move. The fourth shows that nothing is written
  // after the end.
  Frames(4);

  Vector3 end = c.local ? box.transform().LocalPosition() : box.transform().Position();
  // The parent is only shifted, not turned or scaled, so the world start is the sum of both
  // positions: 10 + 1, 20 + 2, 30 + 3.
  const Vector3 start = c.local ? Vector3{1, 2, 3} : Vector3{11, 22, 33};
  EXPECT_FLOAT_EQ(Axis(end, c.axis), 9.0f);
  EXPECT_FLOAT_EQ(Axis(end, other), Axis(start, other) + 5.0f);
  const int third = (c.axis + 2) % 3;
  EXPECT_FLOAT_EQ(Axis(end, third), Axis(start, third));
}

// One case per operation: its name, whether it moves the local position, and its axis.
#define AXIS_CASE(operation, local, axis)                                  \
  AxisCase {                                                               \
#operation, [](TweenEngine & e, Transform & t, float to,               \
                   float s) { return e.operation(t, to, s); }, local, axis \
  }

// The macro turns the operation's name into text as well, and that text becomes the name of the
// test case.
INSTANTIATE_TEST_SUITE_P(Axes, SingleAxisMove,
                         ::testing::Values(AXIS_CASE(MoveX, false, 0), AXIS_CASE(MoveY, false, 1),
                                           AXIS_CASE(MoveZ, false, 2),
                                           AXIS_CASE(LocalMoveX, true, 0),
                                           AXIS_CASE(LocalMoveY, true, 1),
                                           AXIS_CASE(LocalMoveZ, true, 2)),
                         [](const auto& info) { return std::string(info.param.name); });

// The same numbers are used as the end in both spaces, so a mix-up of the two would show under the
// shifted and scaled parent.
TEST_F(TweenMove, WorldAndLocalMovesUnderAParentEndInTheirOwnSpace) {
  auto& parent = Object("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& world = Object("World", &parent.transform());
  auto& local = Object("Local", &parent.transform());

  tweens.Move(world.transform(), {1, 1, 1}, 0.5f);
  tweens.LocalMove(local.transform(), {1, 1, 1}, 0.5f);
  Frames(2);

  ExpectNear(world.transform().Position(), {1, 1, 1});
  // Going into the parent's space subtracts its position and divides by its scale: (1 - 10) / 2 =
  // -4.5 on x, and 1 / 2 = 0.5 on the others.
  ExpectNear(world.transform().LocalPosition(), {-4.5f, 0.5f, 0.5f});
  ExpectNear(local.transform().LocalPosition(), {1, 1, 1});
  // The opposite direction multiplies first and then adds: 10 + 2 * 1 = 12 on x, and 2 * 1 = 2 on
  // y and z.
  ExpectNear(local.transform().Position(), {12, 2, 2});
}

TEST_F(TweenMove, PathPassesEveryPointAlongStraightSegments) {
  auto& box = Object();
  // Three segments of 2 m; 1 s per segment at linear ease, sampled every half second.
  const std::array<Vector3, 3> points{Vector3{2, 0, 0}, Vector3{2, 0, 2}, Vector3{2, 2, 2}};
  std::vector<Vector3> seen;
  tweens.MovePath(box.transform(), points, 3.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(box.transform().Position());
  });

  // Six steps of 0.5 s make up the 3 s, so every second sample falls on a path point. The last is
  // compared exactly, the others within a tolerance.
  Frames(6, 0.5f);

  ASSERT_EQ(seen.size(), 6u);
  ExpectNear(seen[0], {1, 0, 0});  // half way along the first segment: a straight line
  ExpectNear(seen[1], points[0]);
  ExpectNear(seen[2], {2, 0, 1});
  ExpectNear(seen[3], points[1]);
  ExpectNear(seen[4], {2, 1, 2});
  EXPECT_EQ(seen[5], points[2]);
}

TEST_F(TweenMove, LocalPathFollowsThePointsInTheParentsSpace) {
  auto& parent = Object("Parent");
  parent.transform().SetPosition({0, 5, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  auto& box = Object("Box", &parent.transform());
  const std::array<Vector3, 2> points{Vector3{0, 0, 1}, Vector3{0, 1, 1}};

  tweens.LocalMovePath(box.transform(), points, 1.0f, 10).SetEase(Ease::Linear);
  Frames(2);
  // Both segments are 1 long, counting from the box's start at the local origin, so half of the
  // time brings it to the first point.
  ExpectNear(box.transform().LocalPosition(), {0, 0, 1});
  Frames(2);
  ExpectNear(box.transform().LocalPosition(), {0, 1, 1});
  ExpectNear(box.transform().Position(), {1, 6, 0});  // yaw 90 turns +z toward +x
}

// The box starts on the first point and the last two coincide, so the path has segments of zero
// length at both ends. With OutBack the eased fraction also goes above 1 on the way, and the end
// must still be exact.
TEST_F(TweenMove, PathWithRepeatedPointsStillEndsOnTheLast) {
  auto& box = Object();
  const std::array<Vector3, 3> points{Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 0, 0}};
  tweens.MovePath(box.transform(), points, 0.5f).SetEase(Ease::OutBack);
  Frames(2);
  EXPECT_EQ(box.transform().Position(), (Vector3{1, 0, 0}));
}

TEST_F(TweenMove, WorldAndLocalRotationsReachTheirTargets) {
  auto& parent = Object("Parent");
  parent.transform().SetEulerAngles({0, 30, 0});
  auto& world = Object("World", &parent.transform());
  auto& local = Object("Local", &parent.transform());
  const Quaternion target = Quaternion::Euler(0, 90, 0);

  // The parent's yaw of 30 is where this object starts in the world. It has 60 degrees to turn, so
  // 30 are left half way.
  tweens.Rotate(world.transform(), Vector3{0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  // The local rotation starts at zero whatever the parent does, so the turn is the full 90 degrees
  // and 45 are left half way.
  tweens.LocalRotate(local.transform(), target, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(Quaternion::Angle(world.transform().Rotation(), target), 30.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(local.transform().LocalRotation(), target), 45.0f, 1e-2f);
  Frames(2);
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(world.transform().Rotation(), target));
  EXPECT_TRUE(Quaternion::ApproximatelyEqual(local.transform().LocalRotation(), target));
}

TEST_F(TweenMove, ScaleChangesTheLocalScale) {
  auto& box = Object();
  // The single number is applied to the three axes alike. From 1 to 3 the half-way value is 2.
  tweens.Scale(box.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(box.transform().LocalScale(), {2, 2, 2});
  Frames(2);
  EXPECT_EQ(box.transform().LocalScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenMove, FloatValueReportsEveryUpdateAndTheExactEnd) {
  std::vector<float> values;
  tweens.FloatValue(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  // The tween ends on the fourth frame. The fifth is there to show that no further value is
  // reported.
  Frames(5);
  EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
}

TEST_F(TweenMove, IntValueRoundsToTheNearestInt) {
  std::vector<int> values;
  // Cutting off the fraction would report 0, 1, 2, 3 instead: 0.75 has to become 1 and 1.5 has to
  // become 2.
  tweens.IntValue(0, 3, 1.0f, [&](int v) { values.push_back(v); }).SetEase(Ease::Linear);
  Frames(4);
  // 0.75, 1.5, 2.25, then the end.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 2, 3}));
}

}  // namespace
