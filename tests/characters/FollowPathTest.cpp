#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/FollowPath.h"
#include "characters/PathDefine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using engine::Vector3;
using Repeat = FollowPath::RepeatType;

// A route of markers 1 m apart along x, and scenery following it. Frames are 1/8 s, a binary
// fraction, so waits add up exactly.
class FollowPathTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  FollowPath& Follower(int points, Repeat repeat, FollowPath::MoveType move) {
    auto& route = engine::GameObject::Create("Route").AddComponent<PathDefine>();
    for (int i = 0; i < points; ++i) {
      std::string name = "P";
      name += std::to_string(i);  // "P" + to_string trips an optimised build's overlap warning
      auto& marker = engine::GameObject::Create(name, &route.transform());
      marker.transform().SetPosition({static_cast<float>(i), 0.0f, 2.0f});
      route.pathPoints.push_back(&marker.transform());
    }
    auto& follower = engine::GameObject::Create("Boat").AddComponent<FollowPath>();
    follower.path = &route;
    follower.repeatType = repeat;
    follower.moveType = move;
    follower.OnMoveEnd = [this](engine::GameObject& object) {
      ends.push_back(object.transform().Position());
      endObjects.push_back(&object);
    };
    return follower;
  }
  // A follower that needs two frames per metre (4 m/s at 1/8 s frames).
  FollowPath& Walker(int points, Repeat repeat) {
    FollowPath& f = Follower(points, repeat, FollowPath::MoveType::MoveTowards);
    f.moveSpeed = 4.0f;
    return f;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  // The target index after each frame, repeats collapsed.
  std::vector<int> IndexTrail(FollowPath& f, int frames) {
    std::vector<int> trail;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (trail.empty() || trail.back() != f.index) trail.push_back(f.index);
    }
    return trail;
  }
  float X(FollowPath& f) { return f.transform().Position().x; }

  engine::Engine engine{{}};
  std::vector<Vector3> ends;  // positions at each OnMoveEnd
  std::vector<engine::GameObject*> endObjects;
};

struct RepeatCase {
  Repeat repeat;
  std::vector<int> trail;  // target indices over 16 frames
  int moveEnds;
  float endX;  // where the object is when it hears OnMoveEnd
  bool stillMoving;
};

TEST_F(FollowPathTest, EachRepeatTypeHandlesTheLastPointItsOwnWay) {
  const RepeatCase cases[] = {
      // Stops on the last point, aimed at point 0 again.
      {Repeat::Single, {0, 1, 2, 0}, 1, 2.0f, false},
      // 0, 1, 2, 1, 0, 1, 2 ...: the turn at point 0 is silent.
      {Repeat::PingPong, {0, 1, 2, 1, 0, 1, 2, 1}, 2, 2.0f, true},
      // Jumps from the last point straight back to point 0, every lap.
      {Repeat::SimpleRepeat, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 3, 0.0f, true},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.repeat));
    ends.clear();
    FollowPath& f = Walker(3, c.repeat);
    EXPECT_EQ(IndexTrail(f, 16), c.trail);
    ASSERT_EQ(static_cast<int>(ends.size()), c.moveEnds);
    for (Vector3 at : ends) EXPECT_FLOAT_EQ(at.x, c.endX);
    EXPECT_EQ(f.isMove, c.stillMoving);
    engine::GameObject::Destroy(f.path->gameObject());
    engine::GameObject::Destroy(f.gameObject());
    Frames(1);
  }
}

TEST_F(FollowPathTest, SingleStopsOnTheLastPointAndReStartRunsTheRouteAgainAfterTheDelay) {
  FollowPath& f = Walker(3, Repeat::Single);
  f.delayTime = 0.5f;
  Frames(20);
  EXPECT_FLOAT_EQ(X(f), 2.0f);
  EXPECT_EQ(f.index, 0);
  EXPECT_FALSE(f.isMove);

  f.ReStart();
  EXPECT_FLOAT_EQ(X(f), 0.0f);  // back on point 0 at once
  EXPECT_TRUE(f.isMove);
  // The wait lasts the delay plus one frame: 0.5, 0.375, 0.25, 0.125, 0, then below zero.
  Frames(5);
  EXPECT_FLOAT_EQ(X(f), 0.0f);
  Frames(2);  // reaches point 0, then steps half a metre toward point 1
  EXPECT_FLOAT_EQ(X(f), 0.5f);
  Frames(10);
  EXPECT_FLOAT_EQ(X(f), 2.0f);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(FollowPathTest, StartsOnPointZeroAndSpendsTheFirstFrameWaitingEvenWithoutADelay) {
  FollowPath& f = Walker(2, Repeat::Single);
  f.transform().SetPosition({9.0f, 9.0f, 9.0f});
  Frames(1);
  EXPECT_EQ(f.transform().Position(), (Vector3{0.0f, 0.0f, 2.0f}));
  EXPECT_EQ(f.index, 0);
  Frames(1);  // point 0 reached where it stands
  EXPECT_EQ(f.index, 1);
  EXPECT_FLOAT_EQ(X(f), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(X(f), 0.5f);
}

TEST_F(FollowPathTest, LerpApproachesExponentiallyAndCountsThePointReachedWithinJudgeDistance) {
  FollowPath& f = Follower(2, Repeat::Single, FollowPath::MoveType::Lerp);  // speed 0.1
  Frames(2);  // wait, then point 0 reached
  ASSERT_EQ(f.index, 1);
  // Each frame closes 0.1 x 0.125 of what is left.
  float expected = 1.0f;
  int frames = 0;
  while (ends.empty() && frames < 2000) {
    Frames(1);
    ++frames;
    expected *= 1.0f - 0.1f * kFrame;
    if (ends.empty()) {
      EXPECT_GT(f.nowDistance, f.JudgeDistance);
      ASSERT_NEAR(f.nowDistance, expected, 1e-4f);
    }
  }
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_LE(f.nowDistance, 0.005f);
  EXPECT_GT(1.0f - ends[0].x, 0.0f);  // never quite there: reached within the radius
  EXPECT_EQ(frames, 422);             // ln(0.005) / ln(1 - 0.0125) = 421.2, rounded up
}

TEST_F(FollowPathTest, OnMoveEndHearsTheFollowingObject) {
  FollowPath& f = Walker(2, Repeat::SimpleRepeat);
  Frames(4);
  ASSERT_EQ(endObjects.size(), 1u);
  EXPECT_EQ(endObjects[0], &f.gameObject());
}

TEST_F(FollowPathTest, WithoutARouteNothingMovesOrBreaks) {
  auto& f = engine::GameObject::Create("Idle").AddComponent<FollowPath>();
  f.transform().SetPosition({3.0f, 0.0f, 0.0f});
  f.moveType = FollowPath::MoveType::MoveTowards;
  f.moveSpeed = 100.0f;
  Frames(5);
  EXPECT_EQ(f.transform().Position(), (Vector3{3.0f, 0.0f, 0.0f}));
  EXPECT_EQ(f.index, -1);
  EXPECT_EQ(f.nextPoint, nullptr);

  auto& empty = engine::GameObject::Create("EmptyRoute").AddComponent<PathDefine>();
  f.path = &empty;
  f.ReStart();
  Frames(5);
  EXPECT_EQ(f.transform().Position(), (Vector3{3.0f, 0.0f, 0.0f}));
}

}  // namespace
