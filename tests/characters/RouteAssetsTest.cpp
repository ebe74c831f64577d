/*
 * Writes scenery templates as JSON into a temporary directory, loads them with the real resource
 * loader and checks the result. The fixture sets up the codec, the asset directory and the
 * component types; each test then writes one template and loads it by its path under Prefabs. One
 * template must yield a route and a follower that rides it, the other must be refused with an
 * error naming the bad entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "characters/FollowPath.h"
#include "characters/PathDefine.h"
#include "core/GameComponents.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::Vector3;

// Scenery templates written into a temporary asset directory and read by the real loader.
class RouteAssetsTest : public ::testing::Test {
 protected:
  RouteAssetsTest() {
    backend::InstallJsonCodec();
    std::filesystem::create_directories(dir.Path() / "Prefabs");
    engine.GetResources().SetAssetDirectory(dir.Str());
    RegisterGameComponents(engine.GetResources().Components());
  }
  void Write(const std::string& name, const std::string& json) {
    // The unnamed stream closes at the end of the statement, so the JSON is complete on disk
    // before the loader opens it.
    std::ofstream(dir.Path() / "Prefabs" / (name + ".json")) << json;
  }

  // Declared before the engine and so destroyed after it: the asset directory outlives its reader.
  testing_support::TempDir dir;
  engine::Engine engine{{}};
};

TEST_F(RouteAssetsTest, SceneryFollowsARouteItsTemplateLaysOut) {
  Write("Ferry", R"({
    "name": "Ferry",
    "components": [{"type": "PathDefine", "pathPoints": ["Quay", "Buoy", "Pier"]}],
    "children": [
      {"name": "Quay", "position": [0, 0, 0]},
      {"name": "Buoy", "position": [4, 0, 0]},
      {"name": "Pier", "position": [4, 0, 4]},
      {"name": "Boat", "components": [{"type": "FollowPath", "path": ".", "repeatType": 1,
                                       "moveType": 0, "moveSpeed": 8, "delayTime": 0.25}]}
    ]})");
  engine::GameObject& ferry = engine.GetResources().Instantiate("Prefabs/Ferry");
  auto* route = ferry.GetComponent<PathDefine>();
  auto* boat = ferry.FindChild("Boat")->GetComponent<FollowPath>();
  ASSERT_EQ(route->Count(), 3);
  EXPECT_EQ(route->Point(2), (Vector3{4, 0, 4}));
  // The path "." leads to the template's root, where the PathDefine sits, not to the Boat holding
  // the FollowPath.
  ASSERT_EQ(boat->path, route);
  EXPECT_EQ(boat->repeatType, FollowPath::RepeatType::PingPong);
  EXPECT_EQ(boat->moveType, FollowPath::MoveType::MoveTowards);
  EXPECT_EQ(boat->moveSpeed, 8.0f);
  EXPECT_EQ(boat->delayTime, 0.25f);
  // The 4 m to Buoy and 4 m on to Pier take 1 s, four of these eight frames.
  for (int i = 0; i < 8; ++i) engine.RunFrame(0.25f);  // 0.5 s waiting, then 8 m/s
  EXPECT_EQ(boat->transform().Position(), (Vector3{4, 0, 4}));
}

TEST_F(RouteAssetsTest, ARouteWithAMissingMarkerIsALoadErrorNamingTheEntry) {
  Write("Broken", R"({"name": "Broken",
    "components": [{"type": "PathDefine", "pathPoints": ["A", null]}],
    "children": [{"name": "A"}]})");
  try {
    engine.GetResources().Load("Prefabs/Broken");
    FAIL() << "loaded";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("pathPoints[1]: no marker"), std::string::npos)
        << e.what();
  }
  // The failed load must leave no half-built object, such as marker A, in the world.
  EXPECT_EQ(engine.GetWorld().Objects().size(), 0u);
}

}  // namespace
