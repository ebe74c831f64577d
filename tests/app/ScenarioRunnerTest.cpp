#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/NavMeshSource.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using engine::Vector3;
using testing_support::HeadlessGame;

// Walks as the player's figure does on the stick: yaw = 133 + the stick angle, full speed
// forward at every physics step the stick is off centre. Named "Boss" like the player.
class StickWalker final : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 4.0f;  // metres per second

  void Follow(engine::FloatingJoystick& stick) {
    stick.Moving.Add([this](engine::Vector2) {
      transform().Translate(transform().Forward() * (kSpeed * 0.02f));
      if (std::fabs(transform().Position().z) < 0.85f &&
          std::fabs(transform().Position().x) < 10.35f)
        ++stepsInWall;
    });
    stick.Rotate.Add([this](float angle) { transform().SetEulerAngles({0, 133.0f + angle, 0}); });
    stick.MoveStart.Add([this] { ++starts; });
    stick.MoveEnd.Add([this] { ++ends; });
  }
  int starts = 0;
  int ends = 0;
  int stepsInWall = 0;
};

// The scene's anchors as the level sets them: single points and arrays of points.
class TestPoints final : public engine::Behaviour {
 public:
  engine::GameObject* NewbieMoneypos = nullptr;
  engine::GameObject* m_BirthPoint = nullptr;  // left unset
  std::vector<engine::Transform*> m_TombstonePos;
  void Reflect(engine::FieldVisitor& v) override {
    v("NewbieMoneypos", NewbieMoneypos);
    v("m_BirthPoint", m_BirthPoint);
    v("m_TombstonePos", m_TombstonePos);
  }
};

class ScenarioWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Frames(1);
    engine::NavMeshSource yard;
    yard.AddRectangle({0, 0, 0}, 40.0f, 40.0f);
    yard.AddObstacle({0, 1, 0}, {20.0f, 2.0f, 1.0f});  // a wall across x from -10 to 10 at z 0
    game_.Engine().GetNavigation().Build(yard);

    // The level's own player steps aside for the stick-driven stand-in measured here.
    for (const auto& object : game_.Engine().GetWorld().Objects())
      if (object->Name() == "Boss") object->SetActive(false);
    engine::GameObject& figure = engine::GameObject::Create("Boss");
    figure.transform().SetPosition({0, 0, -5});
    walker_ = &figure.AddComponent<StickWalker>();
    walker_->Follow(*UIManager::Instance->m_Panel_Game->floatingJoystick);

    // The level's own anchors step aside for the small set these walks are measured on.
    if (engine::GameObject* level = game_.Engine().GetWorld().Find("PointManager"))
      level->SetName("LevelPointManager");
    engine::GameObject& points = engine::GameObject::Create("PointManager");
    auto& anchors = points.AddComponent<TestPoints>();
    anchors.NewbieMoneypos = &engine::GameObject::Create("Money", &points.transform());
    anchors.NewbieMoneypos->transform().SetPosition({-12, 0, 6});
    for (float x : {3.0f, 6.0f}) {
      engine::GameObject& grave = engine::GameObject::Create("Grave", &points.transform());
      grave.transform().SetPosition({x, 0, 4});
      anchors.m_TombstonePos.push_back(&grave.transform());
    }
  }

  app::ScenarioRunner Runner(const char* text) {
    std::string error;
    std::optional<app::Scenario> scenario = app::ParseScenario(text, error);
    EXPECT_TRUE(scenario) << error;
    return app::ScenarioRunner(scenario ? *scenario : app::Scenario{}, nullptr);
  }
  // Runs the runner before every frame for that many game seconds.
  void Play(app::ScenarioRunner& runner, double seconds) {
    const double end = game_.Engine().GetTime().GameTime() + seconds;
    while (game_.Engine().GetTime().GameTime() < end) {
      runner.BeforeFrame(game_.Engine());
      game_.Frames(1);
    }
  }
  std::vector<std::string> ScenarioLines() {
    std::vector<std::string> lines;
    for (const std::string& line : game_.Engine().Log().Lines())
      if (line.starts_with("scenario: ")) lines.push_back(line);
    return lines;
  }
  Vector3 At() const { return walker_->transform().Position(); }
  float GroundDistance(Vector3 to) const { return std::hypot(At().x - to.x, At().z - to.z); }

  HeadlessGame game_;
  StickWalker* walker_ = nullptr;
};

TEST_F(ScenarioWalk, WalksAroundTheWallToAPointAndLetsGoWithinThirtyCentimetres) {
  app::ScenarioRunner runner = Runner(R"({"steps": [{"at": 0, "walk_to": [0, 5]}]})");
  Play(runner, 12.0);
  EXPECT_FALSE(runner.Walking());
  EXPECT_LE(GroundDistance({0, 0, 5}), app::ScenarioRunner::kArrivalRadius);
  EXPECT_EQ(walker_->stepsInWall, 0);  // it went round, not through
  EXPECT_EQ(walker_->starts, 1);
  EXPECT_EQ(walker_->ends, 1);
  EXPECT_FALSE(game_.Engine().GetInput().StickHeld());
  EXPECT_EQ(ScenarioLines(),
            std::vector<std::string>{"scenario: steps[0] walk_to [0, 5]: arrived"});
}

TEST_F(ScenarioWalk, WalksToPointManagerMarkersAndEntriesOfMarkerArrays) {
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": "NewbieMoneypos"}, {"at": 10, "walk_to": "m_TombstonePos[1]"}]})");
  Play(runner, 10.0);
  EXPECT_LE(GroundDistance({-12, 0, 6}), app::ScenarioRunner::kArrivalRadius);
  Play(runner, 10.0);
  EXPECT_LE(GroundDistance({6, 0, 4}), app::ScenarioRunner::kArrivalRadius);
  EXPECT_EQ(walker_->stepsInWall, 0);
}

TEST_F(ScenarioWalk, ALaterStepReplacesAnUnfinishedWalk) {
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": [0, 5]}, {"at": 1, "stick": 180}, {"at": 2, "release": true}]})");
  Play(runner, 3.0);
  EXPECT_FALSE(runner.Walking());
  EXPECT_FALSE(game_.Engine().GetInput().StickHeld());
  // It ended walking the way the stick said (yaw 133 + 180), not to the target.
  EXPECT_NEAR(walker_->transform().EulerAngles().y, 313.0f, 0.01f);
  EXPECT_GT(GroundDistance({0, 0, 5}), 1.0f);
  EXPECT_EQ(
      ScenarioLines(),
      std::vector<std::string>{
          "scenario: steps[0] walk_to [0, 5]: replaced by steps[1] stick 180 before arriving"});
}

TEST_F(ScenarioWalk, MarkersThatTheSceneLacksAreLoggedAndSkipped) {
  app::ScenarioRunner runner = Runner(R"({"steps": [
      {"at": 0, "walk_to": "m_LinePos[0]"}, {"at": 0, "walk_to": "m_TombstonePos[2]"},
      {"at": 0, "walk_to": "m_BirthPoint"}, {"at": 0, "ad": "reward"}]})");
  Play(runner, 0.5);
  EXPECT_FALSE(runner.Walking());
  EXPECT_EQ(At().z, -5.0f);
  const std::vector<std::string> expected = {
      R"(scenario: steps[0] walk_to "m_LinePos[0]": no PointManager marker or scene object "m_LinePos[0]")",
      R"(scenario: steps[1] walk_to "m_TombstonePos[2]": PointManager.m_TombstonePos has 2 entries)",
      R"(scenario: steps[2] walk_to "m_BirthPoint": PointManager.m_BirthPoint is not set in the scene)",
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
  ASSERT_EQ(ScenarioLines().size(), 1u);
  EXPECT_TRUE(ScenarioLines()[0].starts_with("scenario: steps[0] walk_to [0, 0]: the way ends "))
      << ScenarioLines()[0];
}

}  // namespace
