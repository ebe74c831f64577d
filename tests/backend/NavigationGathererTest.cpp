// The navigation source gathered from a loaded scene (walkable surfaces, solid obstacles of
// active objects) and the mesh the engine builds from it when the scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "NavigationYard.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/NavMeshGatherer.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/NavMeshSurface.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::NavMeshGatherer;
using engine::NavMeshObstacle;
using engine::NavMeshSurface;
using engine::Vector3;
using navtest::Position;
using navtest::Yard;

// The test yard as scene objects: a 10 x 10 surface scaled to 40 x 40, a unit obstacle
// scaled to the wall, plus an unbuilt facility (inactive) and a switched-off surface.
void MakeYardScene() {
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetLocalScale({4, 1, 4});
  ground.AddComponent<NavMeshSurface>();
  GameObject& wall = GameObject::Create("Wall");
  // Centred at y = 1 and 2 m high, the wall reaches from the ground at y = 0 up to y = 2.
  wall.transform().SetPosition({0, 1, 0});
  wall.transform().SetLocalScale({20, 2, 1});
  wall.AddComponent<NavMeshObstacle>();
  // Once active it blocks x from -3 to 3 and z from 7 to 13. The rebuilding test finds it by this
  // name and switches it on.
  GameObject& unbuilt = GameObject::Create("Unbuilt");
  unbuilt.transform().SetPosition({0, 1, 10});
  unbuilt.AddComponent<NavMeshObstacle>().size = {6, 2, 6};
  unbuilt.SetActive(false);
  GameObject& off = GameObject::Create("Off");
  off.transform().SetPosition({100, 0, 0});
  off.AddComponent<NavMeshSurface>().SetEnabled(false);
}

TEST(NavigationGatherer, TakesSurfacesAndObstaclesOfActiveObjectsInWorldSpace) {
  // The yard comes before any object: GameObject::Create is given no engine or world, so one has
  // to exist by then.
  Yard yard(false);
  MakeYardScene();
  GameObject& turned = GameObject::Create("TurnedPad");
  turned.transform().SetPosition({30, 0, 0});
  turned.transform().SetEulerAngles({0, 90, 0});
  auto& pad = turned.AddComponent<NavMeshSurface>();
  pad.size = {4, 0, 2};
  pad.center = {0, 0, 1};
  // The box has no turn of its own: its yaw and its place at x = 30 must both come from the
  // parent.
  GameObject& box = GameObject::Create("TurnedBox", &turned.transform());
  box.transform().SetLocalPosition({0, 0.5f, 0});
  box.AddComponent<NavMeshObstacle>().size = {2, 1, 1};

  engine::NavMeshSource source = NavMeshGatherer::FromWorld(yard.Engine().GetWorld());
  // Two triangles for each surface that counts, the ground and the pad, and one obstacle each for
  // the wall and the turned box. The inactive and the disabled object must add nothing. The
  // indices used from here on rely on the gathered order matching the order of creation.
  ASSERT_EQ(source.triangles.size(), 4u);
  ASSERT_EQ(source.obstacles.size(), 2u);
  for (const auto& t : {source.triangles[0], source.triangles[1]})
    for (Vector3 p : {t.a, t.b, t.c}) {
      EXPECT_NEAR(std::fabs(p.x), 20.0f, 1e-4f);
      EXPECT_NEAR(std::fabs(p.z), 20.0f, 1e-4f);
    }
  // The pad turned a quarter: its local z (the centre's offset) now points along +x, and its
  // 4 m local x runs along z.
  const auto& padHalf = source.triangles[2];
  // Holds only while a and c are opposite corners of the pad. The centre offset (0, 0, 1) turned
  // by 90 degrees becomes (1, 0, 0), so the pad at x = 30 is centred on x = 31; a turn the other
  // way would give 29.
  Vector3 padCentre = (padHalf.a + padHalf.c) * 0.5f;  // a diagonal's midpoint
  EXPECT_NEAR(padCentre.x, 31.0f, 1e-4f);
  EXPECT_NEAR(padCentre.z, 0.0f, 1e-4f);
  // Without the turn this extent would be the pad's 2 m local z.
  EXPECT_NEAR(std::fabs(padHalf.a.z - padHalf.c.z), 4.0f, 1e-4f);
  const auto& wall = source.obstacles[0];
  EXPECT_EQ(wall.center, (Vector3{0, 1, 0}));
  EXPECT_EQ(wall.size, (Vector3{20, 2, 1}));
  const auto& turnedBox = source.obstacles[1];
  EXPECT_NEAR(turnedBox.center.x, 30.0f, 1e-4f);
  EXPECT_NEAR(turnedBox.yaw, 90.0f, 1e-3f);
}

TEST(NavigationGatherer, LoadingASceneBuildsItsMeshAndAgentsWalkAroundItsObstacles) {
  // Starts without a mesh, so the one found after loading can only come from the scene load
  // itself.
  Yard yard(false);
  yard.Engine().SetSceneLoader([](const std::string&) { MakeYardScene(); });
  yard.Engine().LoadSceneNow("Yard");
  ASSERT_TRUE(yard.Nav().HasMesh()) << yard.Nav().LastBuild().error;
  std::vector<Vector3> corners;
  ASSERT_TRUE(yard.Nav().FindPath({0, 0, -6}, {0, 0, 6}, corners));
  // A straight path has just its start and its end; a third corner means a turn around the wall at
  // z = 0.
  EXPECT_GT(corners.size(), 2u);  // not straight through the wall
}

TEST(NavigationGatherer, RebuildingForANewFacilityKeepsAgentsWalking) {
  Yard yard(false);
  yard.Engine().SetSceneLoader([](const std::string&) { MakeYardScene(); });
  yard.Engine().LoadSceneNow("Yard");
  // The straight line from here to the goal has its midpoint at (0, 0, 10), the middle of the
  // unbuilt facility, so the old path leads right through the area that is about to be blocked.
  engine::NavMeshAgent& agent = yard.AddAgent("Staff", {-5, 0, 14});
  const Vector3 goal{5, 0, 6};
  agent.SetDestination(goal);
  // Half a second at 3.5 m/s is at most 1.75 m of a 12.8 m walk: the agent is under way but still
  // outside the facility's footprint when the mesh changes.
  yard.Run(0.5f);

  yard.Engine().GetWorld().Find("Unbuilt")->SetActive(true);  // a facility is built
  // Replaces the mesh under a walking agent. The destination is not set again, so the agent has to
  // keep its goal and find a new path by itself.
  ASSERT_TRUE(yard.Nav().BuildFromWorld(yard.Engine().GetWorld()).ok);
  Vector3 out;
  ASSERT_TRUE(yard.Nav().SamplePosition({0, 0, 10}, 5.0f, out));
  // The footprint reaches 3 m from its centre, so the nearest walkable point must be farther away
  // than that, yet within the 5 m searched.
  EXPECT_GT(Vector3::Distance(out, {0, 0, 10}), 3.0f);  // cut out of the mesh

  bool clear = true;
  // The last callback runs after each frame and before the arrival check, so the arriving frame is
  // tested too.
  EXPECT_TRUE(yard.RunUntil([&] { return Vector3::Distance(Position(agent), goal) < 0.01f; }, 20.0f,
                            [&] {
                              Vector3 p = Position(agent);
                              // The agent is clear when it is outside on at least one axis: 3 m
                              // half size plus 0.2 m of the distance it should keep. With &= a
                              // single bad frame spoils the result for good.
                              clear &= std::fabs(p.x) > 3.2f || std::fabs(p.z - 10) > 3.2f;
                            }));
  EXPECT_TRUE(clear);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it.
  std::ofstream(path) << text;
}

TEST(NavigationGatherer, SceneFilesCarryTheNavigationComponentsAndTheirFields) {
  // Installed before the scene is loaded, as both the scene and the prefab are JSON text.
  backend::InstallJsonCodec();
  testing_support::TempDir assets;
  // The wall gets its dimensions from the size field here, not from a scale, so a field that was
  // not read would leave a small obstacle and a straight path.
  WriteFile(assets.Path() / "Scenes/Yard.json", R"({"objects": [
    {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "NavMeshSurface"}]},
    {"name": "Wall", "position": [0, 1, 0],
     "components": [{"type": "NavMeshObstacle", "size": [20, 2, 1]}]},
    {"prefab": "Prefabs/Character/Staff", "position": [0, 0, -6]}
  ]})");
  WriteFile(assets.Path() / "Prefabs/Character/Staff.json", R"({"components": [
    {"type": "NavMeshAgent", "speed": 2, "angularSpeed": 300, "acceleration": 20,
     "stoppingDistance": 0.5, "radius": 0.3, "height": 1.6}
  ]})");
  Yard yard(false);
  yard.Engine().GetResources().SetAssetDirectory(assets.Str());
  yard.Engine().SetSceneLoader(
      [&](const std::string& name) { yard.Engine().GetResources().LoadScene(name); });
  yard.Engine().LoadSceneNow("Yard");

  ASSERT_TRUE(yard.Nav().HasMesh()) << yard.Nav().LastBuild().error;
  // The scene entry gives no name, so this lookup also relies on the object being named after its
  // prefab, Staff.
  auto* agent = yard.Engine().GetWorld().Find("Staff")->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed, 2.0f);
  EXPECT_EQ(agent->angularSpeed, 300.0f);
  EXPECT_EQ(agent->acceleration, 20.0f);
  EXPECT_EQ(agent->stoppingDistance, 0.5f);
  // Exact comparison works although 0.3 has no exact binary form: the parsed value and the literal
  // round to the same float.
  EXPECT_EQ(agent->radius, 0.3f);
  EXPECT_EQ(agent->height, 1.6f);
  EXPECT_TRUE(agent->isOnNavMesh());
  std::vector<Vector3> corners;
  EXPECT_TRUE(yard.Nav().FindPath(Position(*agent), {0, 0, 6}, corners));
  EXPECT_GT(corners.size(), 2u);  // around the wall
}

}  // namespace

namespace qa_test_colliders {

using engine::BoxCollider;
using engine::CharacterController;
using engine::GameObject;
using engine::NavMeshGatherer;

TEST(NavigationGatherer, SolidStillBoxesBlockButTriggersAndFiguresDoNot) {
  engine::Engine engine{engine::EngineSetup{}};
  GameObject& office = GameObject::Create("Office");
  office.transform().SetPosition({5, 0, 5});
  office.AddComponent<BoxCollider>().SetSize({4, 3, 4});
  GameObject& volume = GameObject::Create("OfficeVolume");
  volume.AddComponent<BoxCollider>().SetIsTrigger(true);
  GameObject& figure = GameObject::Create("Figure");
  figure.AddComponent<CharacterController>();
  figure.AddComponent<BoxCollider>();

  engine::NavMeshSource source = NavMeshGatherer::FromWorld(engine.GetWorld());
  // The office is the only obstacle left: the trigger volume is dropped for being a trigger, the
  // figure's box for sharing its object with a CharacterController.
  ASSERT_EQ(source.obstacles.size(), 1u);
  EXPECT_EQ(source.obstacles[0].center, (engine::Vector3{5, 0, 5}));
  EXPECT_EQ(source.obstacles[0].size, (engine::Vector3{4, 3, 4}));
}

}  // namespace qa_test_colliders
