/*
 * Runs scripted scenarios through app::ScenarioRunner in a headless game and checks where the
 * player's figure ends up, whether the stick is let go and which lines reach the log. SetUp builds
 * a yard with one wall and places the markers. A test then turns a JSON text into a runner, and
 * Play calls BeforeFrame ahead of each game frame, so a step acts on the frame that follows it.
 * Stick events and frames spent inside the wall collect in the fixture for the checks at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/PointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshSource.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using engine::Vector3;
using testing_support::HeadlessGame;

// Counts the stick's holds and releases as the player's figure hears them.
struct StickEvents {
  int starts = 0;
  int ends = 0;
};

class ScenarioWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Frames(1);
    engine::NavMeshSource yard;
    yard.AddRectangle({0, 0, 0}, 40.0f, 40.0f);
    // The sizes are full extents: the depth of 1 fills z from -0.5 to 0.5, the same band in which
    // Play counts frames.
    yard.AddObstacle({0, 1, 0}, {20.0f, 2.0f, 1.0f});  // a wall across x from -10 to 10 at z 0
    game_.Engine().GetNavigation().Build(yard);

    player_ = CharacterManager::Instance->Player();
    // A fatal failure here makes gtest skip the test body, so the tests use player_ without
    // checking it.
    ASSERT_NE(player_, nullptr);
    // South of the wall, so a target at positive z can only be reached round one of its ends.
    player_->transform().SetPosition({0, 0, -5});
    engine::FloatingJoystick& stick = *UIManager::Instance->m_Panel_Game->floatingJoystick;
    stick.MoveStart.Add([this] { ++events_.starts; });
    stick.MoveEnd.Add([this] { ++events_.ends; });

    // The anchors as a level places them.
    PointManager& points = *PointManager::Instance;
    points.NewbieMoneypos = &Marker({-12, 0, 6});
    // Two entries make [1] the last valid index and [2] the first one past the end.
    points.m_TombstonePos = {&Marker({3, 0, 4}), &Marker({6, 0, 4})};
    points.m_WitchHatPos = nullptr;
  }

  // Callers keep the address of the returned transform, so this must hand out the engine's own
  // object and not a copy.
  static engine::Transform& Marker(Vector3 at) {
    engine::GameObject& marker =
        engine::GameObject::Create("Marker", &PointManager::Instance->transform());
    marker.transform().SetPosition(at);
    return marker.transform();
  }

  // A text that does not parse fails the test but still yields a runner, with an empty scenario,
  // because ASSERT cannot be used in a function that returns a value.
  app::ScenarioRunner Runner(const char* text) {
    std::string error;
    std::optional<app::Scenario> scenario = app::ParseScenario(text, error);
    EXPECT_TRUE(scenario) << error;
    return app::ScenarioRunner(scenario ? *scenario : app::Scenario{}, nullptr);
  }
  // Runs the runner before every frame for that many game seconds, watching the figure.
  void Play(app::ScenarioRunner& runner, double seconds) {
    // The end is measured from the current game time, so a second Play carries on where the first
    // one stopped.
    const double end = game_.Engine().GetTime().GameTime() + seconds;
    while (game_.Engine().GetTime().GameTime() < end) {
      runner.BeforeFrame(game_.Engine());
      game_.Frames(1);
      if (std::fabs(At().z) < 0.5f && std::fabs(At().x) < 10.0f) ++framesInWall_;
    }
  }
  std::vector<std::string> ScenarioLines() {
    std::vector<std::string> lines;
    for (const std::string& line : game_.Engine().Log().Lines())
      if (line.starts_with("scenario: ")) lines.push_back(line);
    return lines;
  }
  Vector3 At() const { return player_->transform().Position(); }
  // Height is left out, so only the distance along the ground counts.
  float GroundDistance(Vector3 to) const { return std::hypot(At().x - to.x, At().z - to.z); }

  HeadlessGame game_;
  PlayerCharacter* player_ = nullptr;
  StickEvents events_;
  int framesInWall_ = 0;
};

TEST_F(ScenarioWalk, WalksAroundTheWallToAPointAndLetsGoWithinThirtyCentimetres) {
  app::ScenarioRunner runner = Runner(R"({"steps": [{"at": 0, "walk_to": [0, 5]}]})");
  Play(runner, 12.0);
  EXPECT_FALSE(runner.Walking());
  EXPECT_LE(GroundDistance({0, 0, 5}), app::ScenarioRunner::kArrivalRadius);
  EXPECT_EQ(framesInWall_, 0);  // it went round, not through
  // One start and one end mean the stick was held once for the whole way, not pressed anew at each
  // corner.
  EXPECT_EQ(events_.starts, 1);
  EXPECT_EQ(events_.ends, 1);
  EXPECT_EQ(player_->m_State, CharacterState::IDLE);
  EXPECT_FALSE(game_.Engine().GetInput().StickHeld());
  EXPECT_EQ(ScenarioLines(),
            std::vector<std::string>{"scenario: steps[0] walk_to [0, 5]: arrived"});
}

TEST_F(ScenarioWalk, WalksToPointManagerMarkersAndEntriesOfMarkerArrays) {
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": "NewbieMoneypos"}, {"at": 10, "walk_to": "m_TombstonePos[1]"}]})");
  // This lasts as long as the gap between the two steps, so the first arrival is checked before
  // the second walk leads away from it.
  Play(runner, 10.0);
  EXPECT_LE(GroundDistance({-12, 0, 6}), app::ScenarioRunner::kArrivalRadius);
  Play(runner, 10.0);
  EXPECT_LE(GroundDistance({6, 0, 4}), app::ScenarioRunner::kArrivalRadius);
  EXPECT_EQ(framesInWall_, 0);
}

TEST_F(ScenarioWalk, ALaterStepReplacesAnUnfinishedWalk) {
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": [0, 5]}, {"at": 1, "stick": 180}, {"at": 2, "release": true}]})");
  Play(runner, 3.0);
  EXPECT_FALSE(runner.Walking());
  EXPECT_FALSE(game_.Engine().GetInput().StickHeld());
  // It ended walking the way the stick said (yaw 133 + 180), not to the target.
  EXPECT_NEAR(player_->transform().EulerAngles().y, 313.0f, 0.01f);
  EXPECT_GT(GroundDistance({0, 0, 5}), 1.0f);
  // Only the walk reports; the stick and release steps write no line of their own.
  EXPECT_EQ(
      ScenarioLines(),
      std::vector<std::string>{
          "scenario: steps[0] walk_to [0, 5]: replaced by steps[1] stick 180 before arriving"});
}

TEST_F(ScenarioWalk, MarkersThatTheSceneLacksAreLoggedAndSkipped) {
  // All four steps are due at 0, so the expected lines also show that a failed step does not hold
  // up the ones after it.
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": "m_NoSuchPos[0]"}, {"at": 0, "walk_to": "m_TombstonePos[2]"},
      {"at": 0, "walk_to": "m_WitchHatPos"}, {"at": 0, "ad": "reward"}]})");
  Play(runner, 0.5);
  EXPECT_FALSE(runner.Walking());
  EXPECT_EQ(At().z, -5.0f);
  const std::vector<std::string> expected = {
      R"(scenario: steps[0] walk_to "m_NoSuchPos[0]": no PointManager marker or scene object "m_NoSuchPos[0]")",
      R"(scenario: steps[1] walk_to "m_TombstonePos[2]": PointManager.m_TombstonePos has 2 entries)",
      R"(scenario: steps[2] walk_to "m_WitchHatPos": PointManager.m_WitchHatPos is not set in the scene)",
      R"(scenario: steps[3] ad "reward": no ad is open)",
  };
  EXPECT_EQ(ScenarioLines(), expected);
}

TEST_F(ScenarioWalk, ATargetOutOfReachEndsTheWalkWhereTheWayEnds) {
  app::ScenarioRunner runner =
      Runner(R"({"steps": [{"at": 0, "walk_to": [0, 0]}]})");  // in the wall
  Play(runner, 12.0);
  EXPECT_FALSE(runner.Walking());
  EXPECT_FALSE(game_.Engine().GetInput().StickHeld());
  // This check is fatal because the next one reads the first line.
  ASSERT_EQ(ScenarioLines().size(), 1u);
  EXPECT_TRUE(ScenarioLines()[0].starts_with("scenario: steps[0] walk_to [0, 0]: the way ends "))
      << ScenarioLines()[0];
}

}  // namespace
