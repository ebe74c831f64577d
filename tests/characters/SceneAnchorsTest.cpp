// The anchor points and routes come from the scene, bound by scene path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FigureGame.h"
#include "characters/PathDefine.h"
#include "core/GameComponents.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "support/TempDir.h"

namespace {

// The managers are reached through static Instance pointers, so each pass builds its own game and
// reads them while g is still alive.
TEST(SceneAnchors, BothGameScenesHaveTheirManagersAndABirthPoint) {
  for (SceneType scene : {SceneType::ONE, SceneType::TWO}) {
    testing_support::GameOptions options;
    options.scene = scene;
    figures_test::FigureGame g(options);
    ASSERT_NE(PointManager::Instance, nullptr);
    ASSERT_NE(PathManager::Instance, nullptr);
    ASSERT_NE(PointManager::Instance->m_BirthPoint, nullptr);
    // The path shows which object was bound: the marker under PointManager, not just some
    // transform that is not null.
    EXPECT_EQ(PointManager::Instance->m_BirthPoint->gameObject().Path(),
              "PointManager/m_BirthPoint");
    EXPECT_EQ(CharacterManager::Instance->gameObject().Path(), "CharacterManager");
  }
}

// A small scene written here gives each marker its own name and x position, A at 1, B at 2 and C
// at 3, so a swapped binding shows up at once. References are scene paths such as Marks/C.
TEST(SceneAnchors, RoutesAndPointArraysAreBoundInOrder) {
  backend::InstallJsonCodec();
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Scenes");
  std::ofstream(dir.Path() / "Scenes" / "Routes.json") << R"({"objects": [
    {"name": "Marks", "children": [
      {"name": "A", "position": [1, 0, 0]}, {"name": "B", "position": [2, 0, 0]},
      {"name": "C", "position": [3, 0, 0]}]},
    {"name": "Queue", "components": [{"type": "PathDefine", "pathPoints": ["Marks/C", "Marks/A"]}]},
    {"name": "Belt0", "components": [{"type": "PathDefine", "pathPoints": ["Marks/B"]}]},
    {"name": "PointManager", "components": [{"type": "PointManager", "m_BirthPoint": "Marks/B",
      "m_TombstonePos": ["Marks/A", "Marks/B", "Marks/C"]}]},
    {"name": "PathManager", "components": [{"type": "PathManager", "carPath1": ["Marks/A", "Marks/C"],
      "AIQueuePanth": "Queue", "CarryPanthList_1": ["Belt0", "Queue"]}]}
  ]})";
  engine::Engine engine{engine::EngineSetup{}};
  engine.GetResources().SetAssetDirectory(dir.Str());
  // The component type names must be registered before LoadScene meets them in the JSON.
  RegisterGameComponents(engine.GetResources().Components());
  engine.GetResources().LoadScene("Routes");

  const PointManager& points = *PointManager::Instance;
  EXPECT_EQ(points.m_BirthPoint->gameObject().Name(), "B");
  ASSERT_EQ(points.m_TombstonePos.size(), 3u);
  EXPECT_EQ(points.m_TombstonePos[2]->Position().x, 3.0f);
  // The scene does not mention this field: a reference left out stays null and does not fail the
  // load.
  EXPECT_EQ(points.AIBirthPoint1, nullptr);
  const PathManager& paths = *PathManager::Instance;
  ASSERT_EQ(paths.carPath1.size(), 2u);
  EXPECT_EQ(paths.carPath1[1]->gameObject().Name(), "C");
  ASSERT_NE(paths.AIQueuePanth, nullptr);
  ASSERT_EQ(paths.AIQueuePanth->pathPoints.size(), 2u);
  // Queue lists C before A, against their order under Marks, so C at index 0 shows that the list
  // decides the order and not the hierarchy.
  EXPECT_EQ(paths.AIQueuePanth->pathPoints[0]->gameObject().Name(), "C");
  ASSERT_EQ(paths.CarryPanthList_1.size(), 2u);
  EXPECT_EQ(paths.CarryPanthList_1[0]->pathPoints[0]->gameObject().Name(), "B");
  // Both entries name the object Queue, so they must be one shared PathDefine, not two equal
  // copies.
  EXPECT_EQ(paths.CarryPanthList_1[1], paths.AIQueuePanth);
  EXPECT_TRUE(paths.WorshipPanthList.empty());
}

}  // namespace
