// Agents on the test yard's Recast mesh, driven by the real engine loop at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavigationYard.h"
#include "platform/engine/Navigation.h"

namespace {

using engine::NavMeshAgent;
using engine::Vector3;
using navtest::Position;
using navtest::Yard;

constexpr float kRadius = 0.35f;
// Agents may press into each other and the mesh border by a little while they steer.
constexpr float kTolerance = 0.1f;

float Flat(Vector3 v) { return std::hypot(v.x, v.z); }

TEST(NavigationAgent, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  for (float stopping : {0.0f, 1.5f}) {
    Yard yard;
    NavMeshAgent& agent = yard.AddAgent("Walker", {0, 0, -8});
    agent.stoppingDistance = stopping;
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    bool passedAnEnd = false;
    float nearestWall = 1e9f;
    bool arrived = yard.RunUntil(
        [&] { return !agent.hasPath() && !agent.pathPending(); }, 30.0f,
        [&] {
          passedAnEnd |= std::fabs(Position(agent).x) > navtest::kWallHalfLength;
          nearestWall = std::min(nearestWall, navtest::DistanceOutsideWall(Position(agent)));
        });
    ASSERT_TRUE(arrived) << "stopping distance " << stopping;
    float left = Vector3::Distance(Position(agent), agent.destination());
    EXPECT_LE(left, std::max(stopping, 0.01f)) << "stopping distance " << stopping;
    EXPECT_GE(left, stopping - 0.1f) << "stopping distance " << stopping;
    EXPECT_TRUE(passedAnEnd);
    EXPECT_GE(nearestWall, kRadius - kTolerance);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
  }
}

TEST(NavigationAgent, ArrivesExactlyOnADestinationGivenOffTheGround) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Carrier", {-5, 0, -5});
  agent.SetDestination({4, 1.2f, -3});  // a marker above the ground
  EXPECT_NEAR(agent.destination().y, 0.0f, 0.02f);
  ASSERT_TRUE(yard.RunUntil([&] { return !agent.hasPath() && !agent.pathPending(); }, 20.0f));
  EXPECT_LT(Vector3::Distance(agent.destination(), Position(agent)), 0.01f);
  EXPECT_NEAR(agent.remainingDistance(), 0.0f, 0.01f);
}

TEST(NavigationAgent, TenAgentsWithCrossingGoalsAllArriveWithoutOverlapping) {
  Yard yard;
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  for (int i = 0; i < 10; ++i) {
    // Two rows on either side of the wall, each agent bound for the far side, mirrored.
    float x = -11.0f + 2.5f * static_cast<float>(i % 5) + (i < 5 ? 0.0f : 1.2f);
    float z = i < 5 ? -4.0f : 4.0f;
    agents.push_back(&yard.AddAgent("Agent" + std::to_string(i), {x, 0, z}));
    goals.push_back({-x, 0, -z});
    agents.back()->SetDestination(goals.back());
  }
  float closest = 1e9f, nearestWall = 1e9f;
  auto sample = [&] {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      Vector3 p = Position(*agents[i]);
      nearestWall = std::min(nearestWall, navtest::DistanceOutsideWall(p));
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, Flat(p - Position(*agents[j])));
    }
  };
  auto allArrived = [&] {
    for (std::size_t i = 0; i < agents.size(); ++i)
      if (Vector3::Distance(Position(*agents[i]), goals[i]) > 0.05f) return false;
    return true;
  };
  EXPECT_TRUE(yard.RunUntil(allArrived, 60.0f, sample));
  EXPECT_GE(closest, 2 * kRadius - 0.2f);
  EXPECT_GE(nearestWall, kRadius - kTolerance);
}

// The crowd makes room as figures join: walkers set off before it grows walk on without a
// jump and arrive; figures that join it later walk too. Past the settings' limit a figure
// stays off the crowd and says so.
TEST(NavigationAgent, CrowdMakesRoomForEveryFigureUpToItsLimit) {
  Yard yard;
  std::vector<NavMeshAgent*> walkers;
  std::vector<Vector3> goals;
  for (int i = 0; i < 12; ++i) {
    float x = -16.0f + 2.8f * static_cast<float>(i);
    walkers.push_back(&yard.AddAgent("Early" + std::to_string(i), {x, 0, -15}));
    goals.push_back({x, 0, -6});
    walkers.back()->SetDestination(goals.back());
  }
  yard.Run(1.0f);
  std::vector<Vector3> before;
  before.reserve(walkers.size());
  for (NavMeshAgent* walker : walkers) before.push_back(Position(*walker));
  for (int i = 0; i < 30; ++i) {  // well past the crowd's first room
    float x = -16.0f + 2.2f * static_cast<float>(i % 15);
    NavMeshAgent& late = yard.AddAgent("Late" + std::to_string(i), {x, 0, i < 15 ? 12.0f : 15.0f});
    ASSERT_TRUE(late.isOnNavMesh()) << i;
    if (i < 15) {
      walkers.push_back(&late);
      goals.push_back({x, 0, 6});
      late.SetDestination(goals.back());
    }
  }
  yard.Run(navtest::kFrame);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(Vector3::Distance(Position(*walkers[i]), before[i]), 0.2f) << i;
  auto allArrived = [&] {
    for (std::size_t i = 0; i < walkers.size(); ++i)
      if (Vector3::Distance(Position(*walkers[i]), goals[i]) > 0.01f) return false;
    return true;
  };
  EXPECT_TRUE(yard.RunUntil(allArrived, 20.0f));

  engine::NavMeshSource small = navtest::YardSource();
  small.settings.maxAgents = 3;
  ASSERT_TRUE(yard.Build(small).ok);
  for (std::size_t i = 0; i < walkers.size(); ++i) EXPECT_EQ(walkers[i]->isOnNavMesh(), i < 3) << i;
  EXPECT_TRUE(yard.Engine().Log().Contains(
      "NavMeshAgent Early3 cannot join the navigation crowd: it is full"));
}

// Walkers far apart walk without sampling the avoidance; meeting head-on, they start it as
// they come near and pass each other without overlapping.
TEST(NavigationAgent, WalkersSetOffFarApartPassEachOtherHeadOn) {
  Yard yard;
  NavMeshAgent& east = yard.AddAgent("East", {-18, 0, -12});
  NavMeshAgent& west = yard.AddAgent("West", {18, 0, -12});
  east.SetDestination({18, 0, -12});
  west.SetDestination({-18, 0, -12});
  float closest = 1e9f;
  auto arrived = [&] {
    return Vector3::Distance(Position(east), {18, 0, -12}) < 0.01f &&
           Vector3::Distance(Position(west), {-18, 0, -12}) < 0.01f;
  };
  EXPECT_TRUE(yard.RunUntil(
      arrived, 30.0f, [&] { closest = std::min(closest, Flat(Position(east) - Position(west))); }));
  EXPECT_GE(closest, 2 * kRadius - 0.1f);
}

TEST(NavigationAgent, StoppedAgentStandsAndResumedAgentWalksOn) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Walker", {-15, 0, -15});
  agent.SetDestination({15, 0, -15});
  yard.Run(1.0f);
  agent.SetStopped(true);
  EXPECT_TRUE(agent.isStopped());
  Vector3 stoppedAt = Position(agent);
  yard.Run(2.0f);
  EXPECT_LT(Vector3::Distance(Position(agent), stoppedAt), 1e-4f);
  EXPECT_EQ(agent.velocity(), Vector3::Zero());
  EXPECT_EQ(agent.destination(), (Vector3{15, 0, -15}));

  agent.SetStopped(false);
  EXPECT_TRUE(yard.RunUntil(
      [&] {
        return Vector3::Distance(Position(agent), {15, 0, -15}) < 0.01f;
      },
      15.0f));
}

TEST(NavigationAgent, AgentMovedWhileOffOrByTheGameSnapsToTheMeshWhereItNowStands) {
  struct Case {
    const char* name;
    bool switchOff;
    Vector3 movedTo;
    Vector3 expected;  // where it stands afterwards (the mesh point nearest movedTo)
  };
  const Case cases[] = {
      {"switched off, lifted, on", true, {6, 2.5f, 12}, {6, 0, 12}},
      {"switched off, into the wall, on", true, {3, 0, 0.1f}, {3, 0, 0.5f + kRadius}},
      {"moved while on", false, {-6, 1.0f, 12}, {-6, 0, 12}},
  };
  for (const Case& c : cases) {
    Yard yard;
    NavMeshAgent& agent = yard.AddAgent("Walker", {-15, 0, -15});
    agent.SetDestination({15, 0, 15});
    yard.Run(0.5f);
    if (c.switchOff) agent.gameObject().SetActive(false);
    agent.transform().SetPosition(c.movedTo);
    if (c.switchOff) agent.gameObject().SetActive(true);
    if (!c.switchOff) yard.Run(navtest::kFrame);
    EXPECT_NEAR(Position(agent).x, c.expected.x, 0.25f) << c.name;
    EXPECT_NEAR(Position(agent).y, c.expected.y, 0.02f) << c.name;
    EXPECT_NEAR(Position(agent).z, c.expected.z, 0.25f) << c.name;
    EXPECT_TRUE(agent.isOnNavMesh()) << c.name;
    EXPECT_TRUE(yard.RunUntil(
        [&] {
          return Vector3::Distance(Position(agent), {15, 0, 15}) < 0.01f;
        },
        20.0f))
        << c.name;
  }
}

// A figure carried along by its parent (the game moves the parent, not the figure) stands
// where it was carried, as it does after a turn by the game followed by a move.
TEST(NavigationAgent, AgentMovedThroughItsParentOrAfterATurnSnapsWhereItNowStands) {
  for (bool throughParent : {true, false}) {
    Yard yard;
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    NavMeshAgent& agent = yard.AddAgent("Walker", {-15, 0, -15});
    agent.transform().SetParent(&holder.transform());
    agent.SetDestination({15, 0, -15});
    yard.Run(0.5f);
    const Vector3 shift{0, 0, 20};
    const Vector3 expected = Position(agent) + shift;
    if (throughParent) {
      holder.transform().SetPosition(shift);
    } else {
      agent.transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
      yard.Run(navtest::kFrame);
      agent.transform().SetPosition(Position(agent) + shift);
    }
    yard.Run(navtest::kFrame);
    EXPECT_LT(Flat(Position(agent) - expected), 0.25f) << throughParent;
    EXPECT_TRUE(yard.RunUntil(
        [&] {
          return Vector3::Distance(Position(agent), {15, 0, -15}) < 0.01f;
        },
        20.0f))
        << throughParent;
  }
}

TEST(NavigationAgent, StandingFigureIsNotPushedAsideByAWalkerThatAppearsOnIt) {
  // As a second worker hired at the spot where the first one waits.
  Yard yard;
  NavMeshAgent& waiting = yard.AddAgent("Waiting", {0, 0, -12});
  waiting.SetStopped(true);
  NavMeshAgent& walker = yard.AddAgent("Walker", {0.2f, 0, -12});
  walker.SetDestination({8, 0, -12});
  EXPECT_TRUE(yard.RunUntil(
      [&] {
        return Vector3::Distance(Position(walker), {8, 0, -12}) < 0.01f;
      },
      10.0f));
  ASSERT_EQ(Position(waiting), (Vector3{0, 0, -12}));

  // Set off, it starts from where it stood: no frame moves it farther than its speed allows.
  waiting.SetStopped(false);
  waiting.SetDestination({0, 0, -4});
  Vector3 last = Position(waiting);
  float longestStep = 0.0f;
  yard.RunUntil([] { return false; }, 1.0f,
                [&] {
                  longestStep = std::max(longestStep, Vector3::Distance(Position(waiting), last));
                  last = Position(waiting);
                });
  EXPECT_LE(longestStep, waiting.speed * navtest::kFrame * 1.05f);
}

// A standing figure does not look for a way round anything (it has nowhere to go), but the
// walkers still steer round it; and once it is given a destination, so does it. Each walk runs
// straight through a figure standing on its line.
TEST(NavigationAgent, WalkersSteerRoundFiguresStandingInTheirWayAndStandersSetOffDoToo) {
  Yard yard;
  NavMeshAgent& first = yard.AddAgent("First", {0, 0, -12});
  NavMeshAgent& second = yard.AddAgent("Second", {-4, 0, -12});
  NavMeshAgent& walker = yard.AddAgent("Walker", {6, 0, -12});
  yard.Run(0.5f);  // all three standing

  struct Walk {
    const char* name;
    NavMeshAgent* walking;
    NavMeshAgent* standing;
    Vector3 goal;
  };
  const Walk walks[] = {
      {"the walker past the first", &walker, &first, {-2, 0, -12}},
      {"the first, standing until now, past the second", &first, &second, {-8, 0, -12}},
  };
  for (const Walk& w : walks) {
    const Vector3 standsAt = Position(*w.standing);
    w.walking->SetDestination(w.goal);
    float closest = 1e9f;
    EXPECT_TRUE(yard.RunUntil(
        [&] { return Vector3::Distance(Position(*w.walking), w.goal) < 0.01f; }, 15.0f,
        [&] { closest = std::min(closest, Flat(Position(*w.walking) - Position(*w.standing))); }))
        << w.name;
    EXPECT_GE(closest, 2 * kRadius - 0.2f) << w.name;
    EXPECT_EQ(Position(*w.standing), standsAt) << w.name;
  }
}

TEST(NavigationAgent, DisabledAgentLeavesTheCrowdAndStandsWhereItIs) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Walker", {-15, 0, -15});
  agent.SetDestination({15, 0, -15});
  yard.Run(0.5f);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(yard.Nav().AgentCount(), 0u);
  Vector3 left = Position(agent);
  yard.Run(1.0f);
  EXPECT_EQ(Position(agent), left);
}

TEST(NavigationAgent, SpeedChangesApplyAtOnce) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Staff", {-15, 0, -15}, 2.0f);
  agent.acceleration = 100.0f;
  agent.SetDestination({15, 0, -15});
  yard.Run(1.0f);
  EXPECT_NEAR(Flat(agent.velocity()), 2.0f, 0.05f);
  agent.speed = 4.0f;  // an upgrade while it walks
  Vector3 before = Position(agent);
  yard.Run(1.0f);
  EXPECT_NEAR(Flat(agent.velocity()), 4.0f, 0.05f);
  EXPECT_NEAR(Vector3::Distance(Position(agent), before), 4.0f, 0.2f);
}

TEST(NavigationAgent, TurnsToFaceTheWayItWalks) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Walker", {-15, 0, -15});
  agent.angularSpeed = 360.0f;
  agent.SetDestination({-15, 0, -5});             // along +z
  agent.transform().SetEulerAngles({0, 180, 0});  // facing -z, away from the goal
  yard.Run(1.0f);
  EXPECT_LT(Vector3::Angle(agent.transform().Forward(), agent.velocity()), 5.0f);
}

TEST(NavigationAgent, StandingAgentKeepsTheFacingTheGameGivesIt) {
  // As an urn carrier does: walk home until the destination is within 0.01, then stand
  // facing the way home faces.
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Carrier", {-15, 0, -15});
  const Vector3 home{-9, 0, -15};  // walked to facing +x
  int framesHome = 0;
  yard.RunUntil([&] { return framesHome == 30; }, 10.0f,
                [&] {
                  if (Vector3::Distance(agent.destination(), Position(agent)) <= 0.01f) {
                    agent.SetStopped(true);
                    agent.transform().SetLocalRotation(engine::Quaternion::Identity());
                    ++framesHome;
                  } else {
                    agent.SetStopped(false);
                    agent.SetDestination(home);
                  }
                });
  EXPECT_EQ(framesHome, 30);
  EXPECT_LT(Vector3::Distance(Position(agent), home), 0.01f);
  EXPECT_TRUE(engine::Quaternion::ApproximatelyEqual(agent.transform().Rotation(),
                                                     engine::Quaternion::Identity()));
}

TEST(NavigationAgent, AgentEnabledBeforeTheMeshWalksOnceTheSceneIsBuilt) {
  Yard yard(false);
  NavMeshAgent& agent = yard.AddAgent("Early", {5, 0, 5});
  EXPECT_TRUE(agent.SetDestination({12, 0, 14}));
  yard.Run(0.5f);
  EXPECT_EQ(Position(agent), (Vector3{5, 0, 5}));
  ASSERT_TRUE(yard.Build().ok);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(yard.RunUntil(
      [&] {
        return Vector3::Distance(Position(agent), {12, 0, 14}) < 0.01f;
      },
      10.0f));
}

TEST(NavigationAgent, AgentFarFromTheMeshStaysOffItAndSaysSoOnce) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Lost", {80, 0, 80});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0, 0, -10}));
  yard.Run(0.5f);
  EXPECT_EQ(Position(agent), (Vector3{80, 0, 80}));
  EXPECT_EQ(yard.Engine().Log().TotalWritten(), 1u);
  EXPECT_TRUE(yard.Engine().Log().Contains("NavMeshAgent Lost is not on the navigation mesh"));
  // Brought back by the game, it joins where it now stands.
  agent.transform().SetPosition({0, 0, -12});
  yard.Run(navtest::kFrame);
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST(NavigationAgent, SettingTheSameDestinationEveryFrameKeepsItsPath) {
  Yard yard;
  NavMeshAgent& agent = yard.AddAgent("Staff", {0, 0, -8});
  bool arrived = yard.RunUntil(
      [&] {
        return Vector3::Distance(Position(agent), {0, 0, 8}) < 0.01f;
      },
      30.0f,
      [&] {
        agent.SetDestination({0, 0, 8});
      });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(agent.hasPath());
}

}  // namespace
