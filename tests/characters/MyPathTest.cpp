#include <gtest/gtest.h>

#include "characters/MyPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MyPathTest, ArcLiftsBothEndsAndRaisesTheControlPointAboveTheMiddle) {
  engine::Engine engine{{}};
  auto& corpse = engine::GameObject::Create("Corpse");
  MyPath::Points points = MyPath::MyDOPath({0, 0, 0}, {4, 0, 0}, corpse);
  // S = (0, 1, 0), E = (4, 0.5, 0), C = (2, 5.75, 0).
  Vector3 s{0, 1, 0}, c{2, 5.75f, 0}, e{4, 0.5f, 0};
  for (int i = 0; i < MyPath::kPointCount; ++i)
    ExpectNear(points[static_cast<std::size_t>(i)],
               MyPath::Bezier2(s, c, e, static_cast<float>(i + 1) / 5.0f));
  EXPECT_EQ(points[4], e);
  EXPECT_EQ(corpse.transform().Position(), s);  // jumps onto the lifted start
}

TEST(MyPathTest, ArcOntoItsOwnSpotGoesStraightUpAndDown) {
  engine::Engine engine{{}};
  auto& coin = engine::GameObject::Create("Money");
  // Start and end coincide after the lifts (0.5 m apart before them: 1 vs 0.5 up).
  MyPath::Points points = MyPath::MyDOPath({1, 0, 1}, {1, 0.5f, 1}, coin);
  Vector3 s{1, 1, 1};
  ExpectNear(points[2], MyPath::Bezier2(s, s + Vector3{0, 5, 0}, s, 0.6f));
  EXPECT_EQ(points[4], s);
}

TEST(MyPathTest, Bezier2PathSamplesFifthsAndLeavesTheStartOut) {
  MyPath::Points points = MyPath::Bezier2Path({0, 0, 0}, {5, 10, 0}, {10, 0, 0});
  const Vector3 expected[] = {{2, 3.2f, 0}, {4, 4.8f, 0}, {6, 4.8f, 0}, {8, 3.2f, 0}, {10, 0, 0}};
  for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], expected[i]);
}

TEST(MyPathTest, Bezier2IsTheQuadraticBlendOfItsThreePoints) {
  struct Case {
    float t;
    Vector3 expected;
  };
  // start (0, 0, 0), control (2, 4, -2), end (4, 0, 6)
  const Case cases[] = {
      {0.0f, {0, 0, 0}},            // the start
      {0.25f, {1, 1.5f, -0.375f}},  // 0.375 of control, 0.0625 of end
      {0.5f, {2, 2, 0.5f}},         // 0.5 of control, 0.25 of end
      {1.0f, {4, 0, 6}},            // the end
      {2.0f, {8, -16, 32}},         // beyond the end the curve goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(MyPath::Bezier2({0, 0, 0}, {2, 4, -2}, {4, 0, 6}, c.t), c.expected);
  }
}

}  // namespace
