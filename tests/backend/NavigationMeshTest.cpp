// The navigation mesh of the test yard, built with Recast: build reports, nearest points and
// paths around the wall.
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationYard.h"
#include "platform/engine/Navigation.h"

namespace {

using engine::NavMeshSource;
using engine::Vector3;
using navtest::Yard;

// Whether the segment a-b passes through the wall's footprint, sampled every 5 cm.
bool CrossesWall(Vector3 a, Vector3 b) {
  // At least one step, so that two equal points do not lead to a division by zero below. The count
  // is rounded down: 0.12 m gives 2 steps of 6 cm.
  int steps = std::max(1, static_cast<int>(Vector3::Distance(a, b) / 0.05f));
  for (int i = 0; i <= steps; ++i) {
    Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
    // Strictly below zero, so a segment that only touches the wall's edge does not count as
    // crossing.
    if (navtest::DistanceOutsideWall(p) < 0.0f) return true;
  }
  return false;
}

TEST(NavigationMesh, BuildsTheYardAndReportsItsBuildTime) {
  Yard yard(false);
  const auto& report = yard.Build();
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_GT(report.polygons, 0);
  EXPECT_GT(report.milliseconds, 0.0);
  EXPECT_TRUE(yard.Nav().HasMesh());
  // Compares addresses: Build hands out the stored report itself, not a copy.
  EXPECT_EQ(&yard.Nav().LastBuild(), &report);
}

TEST(NavigationMesh, SamplePositionFindsTheGroundUnderAndBesideAPoint) {
  Yard yard;
  Vector3 out;
  // The point hangs 1.5 m above the ground, within the 2 m searched.
  ASSERT_TRUE(yard.Nav().SamplePosition({3, 1.5f, -4}, 2.0f, out));
  EXPECT_NEAR(out.x, 3.0f, 1e-3f);
  EXPECT_NEAR(out.y, 0.0f, 0.02f);  // on the ground, not a voxel above it
  EXPECT_NEAR(out.z, -4.0f, 1e-3f);

  // Inside the wall: the nearest walkable point keeps an agent radius from it.
  ASSERT_TRUE(yard.Nav().SamplePosition({2, 0, 0.2f}, 2.0f, out));
  // The start is 0.3 m deep in the wall. The result should lie an agent radius of 0.35 m outside
  // it, less 0.1 m of tolerance.
  EXPECT_GE(navtest::DistanceOutsideWall(out), 0.35f - 0.1f);

  EXPECT_FALSE(yard.Nav().SamplePosition({60, 0, 60}, 2.0f, out));
  EXPECT_FALSE(yard.Nav().SamplePosition({3, 4.0f, 3}, 2.0f, out));  // too far above
}

TEST(NavigationMesh, FindPathCornersGoAroundTheWall) {
  Yard yard;
  std::vector<Vector3> corners;
  ASSERT_TRUE(yard.Nav().FindPath({2, 0, -6}, {-1, 0, 7}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(Vector3::Distance(corners.front(), {2, 0, -6}), 0.0f, 0.05f);
  EXPECT_NEAR(Vector3::Distance(corners.back(), {-1, 0, 7}), 0.0f, 0.05f);
  bool passesAnEnd = false;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    EXPECT_FALSE(CrossesWall(corners[i], corners[i + 1])) << "segment " << i;
    // The last corner is not looked at here, which loses nothing: it is the goal at x = -1, far
    // from either end of the wall.
    passesAnEnd |= std::fabs(corners[i].x) >= navtest::kWallHalfLength;
  }
  EXPECT_TRUE(passesAnEnd);
}

TEST(NavigationMesh, FindPathToAnUnreachablePointEndsAtTheNearestReachableOne) {
  Yard yard(false);
  NavMeshSource source = navtest::YardSource();
  source.AddRectangle({40, 0, 0}, 10, 10);  // an island beyond a 15 m gap
  ASSERT_TRUE(yard.Build(source).ok);
  std::vector<Vector3> corners;
  // The search still succeeds when the goal cannot be reached, so callers have to look at the last
  // corner to know where the path ends. The ground stops at x = 20 and the island starts at 35;
  // the path ends just short of the edge, as the mesh keeps a margin from it.
  ASSERT_TRUE(yard.Nav().FindPath({15, 0, 5}, {40, 0, 0}, corners));
  EXPECT_LT(corners.back().x, 20.0f);
  EXPECT_GT(corners.back().x, 19.0f);
}

TEST(NavigationMesh, GroundOfEitherWindingAndAnyHeightIsWalkable) {
  struct Case {
    const char* name;
    Vector3 a, b, c;
  };
  const Case cases[] = {
      {"clockwise from above", {-5, 2.5f, -5}, {-5, 2.5f, 5}, {5, 2.5f, -5}},
      {"counter-clockwise from above", {-5, 2.5f, -5}, {5, 2.5f, -5}, {-5, 2.5f, 5}},
  };
  for (const Case& c : cases) {
    Yard yard(false);
    NavMeshSource source;
    source.AddTriangle(c.a, c.b, c.c);
    ASSERT_TRUE(yard.Build(source).ok) << c.name;
    Vector3 out;
    // At (-2, -2) the point is inside the triangle, whose long side runs along x + z = 0, and 0.5
    // m above its surface.
    ASSERT_TRUE(yard.Nav().SamplePosition({-2, 3, -2}, 1.0f, out)) << c.name;
    EXPECT_NEAR(out.y, 2.5f, 0.02f) << c.name;
  }
}

TEST(NavigationMesh, TurnedObstacleIsCutOutAlongItsOwnAxes) {
  Yard yard(false);
  NavMeshSource source;
  source.AddRectangle({0, 0, 0}, 20, 20);
  // Turning +z toward +x turns +x toward -z: the box runs from (-2.8, 2.8) to (2.8, -2.8).
  source.AddObstacle({0, 1, 0}, {8, 2, 1}, 45.0f);
  ASSERT_TRUE(yard.Build(source).ok);
  Vector3 out;
  ASSERT_TRUE(yard.Nav().SamplePosition({2, 0, -2}, 3.0f, out));  // on the box's axis
  // Half the box's thickness plus most of an agent radius. If the yaw were applied the other way
  // round, this point would be open ground and the one tested next would be blocked.
  EXPECT_GT(Vector3::Distance(out, {2, 0, -2}), 0.5f + 0.25f);
  ASSERT_TRUE(yard.Nav().SamplePosition({2, 0, 2}, 3.0f, out));  // beside it: open ground
  EXPECT_LT(Vector3::Distance(out, {2, 0, 2}), 0.01f);
}

TEST(NavigationMesh, BrokenSourcesFailWithAReasonAndLeaveNavigationOff) {
  struct Case {
    const char* name;
    NavMeshSource source;
  };
  NavMeshSource noGround;
  noGround.AddObstacle({0, 0, 0}, {1, 1, 1});
  NavMeshSource badCells = navtest::YardSource();
  badCells.settings.cellSize = -0.2f;
  NavMeshSource covered;
  covered.AddRectangle({0, 0, 0}, 4, 4);
  covered.AddObstacle({0, 1, 0}, {6, 2, 6});
  NavMeshSource tooSteep;
  // Rises 10 m over 1 m, a slope of about 84 degrees.
  tooSteep.AddTriangle({0, 0, 0}, {0, 10, 1}, {1, 0, 0});
  const Case cases[] = {{"no ground", noGround},
                        {"negative cell size", badCells},
                        {"ground under an obstacle", covered},
                        {"only steep ground", tooSteep}};
  for (const Case& c : cases) {
    // A fresh yard for each case, so no mesh from an earlier one can hide a failure.
    Yard yard(false);
    const auto& report = yard.Build(c.source);
    EXPECT_FALSE(report.ok) << c.name;
    EXPECT_FALSE(report.error.empty()) << c.name;
    EXPECT_FALSE(yard.Nav().HasMesh()) << c.name;
    std::vector<Vector3> corners;
    EXPECT_FALSE(yard.Nav().FindPath({0, 0, 0}, {1, 0, 1}, corners)) << c.name;
  }
}

TEST(NavigationMesh, WithoutABackendNavigationIsOffAndSaysSoOnce) {
  // The factory is shared by all engines, so it is emptied before this one is created. Yard cannot
  // be used here, since its constructor installs Recast again.
  engine::Navigation::InstallBackendFactory({});
  {
    engine::Engine engine{engine::EngineSetup{}};
    engine::Navigation& nav = engine.GetNavigation();
    EXPECT_FALSE(nav.Build(navtest::YardSource()).ok);
    EXPECT_FALSE(nav.Build(navtest::YardSource()).ok);
    // Two failed builds, but one log entry: the second must stay silent.
    EXPECT_EQ(engine.Log().TotalWritten(), 1u);
    EXPECT_TRUE(engine.Log().Contains("navigation is off: no navigation backend is installed"));

    engine::GameObject& go = engine::GameObject::Create("Walker");
    go.transform().SetPosition({1, 0, 1});
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    agent.SetDestination({5, 0, 5});
    // One second of frames with a destination set: without a mesh the agent must not move at all.
    for (int i = 0; i < 60; ++i) engine.RunFrame(navtest::kFrame);
    EXPECT_EQ(go.transform().Position(), (Vector3{1, 0, 1}));
    EXPECT_FALSE(agent.isOnNavMesh());
  }
  // Puts the backend back for whatever runs next, after the engine above is gone. The block uses
  // EXPECT and no ASSERT, so a failed check cannot return early and skip this line.
  backend::InstallRecastNavigation();
}

}  // namespace
