/*
 * Checks which layers the physics world lets form pairs, first through the matrix itself and then
 * through the JSON settings that fill it. The layer tests step a scene and read the enter and exit
 * lines that recorded colliders log. The settings tests either apply text and compare the problems
 * it gives, or load a file from a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "JsonFixture.h"
#include "PhysicsScene.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/PhysicsSettings.h"
#include "support/TempDir.h"

namespace {

using namespace physics_test;
using Lines = std::vector<std::string>;

constexpr int kPiles = 8;

// Two stacked pile volumes on the pile layer, and a figure standing in both.
struct PileStack {
  // The scene must stay the first member: the colliders below are created from it, and members are
  // initialised in the order they are declared.
  PhysicsScene scene;
  // Lower fills heights 0 to 1 and Upper 0.15 to 1.15, so only the matrix keeps them from pairing.
  // The figure reaches in to z 0.1, past their face at 0.5, and so touches both.
  BoxCollider& lower = scene.Box("Lower", {0, 0.5f, 0}, {1, 1, 1}, true);
  BoxCollider& upper = scene.Box("Upper", {0, 0.65f, 0}, {1, 1, 1}, true);
  SphereCollider& figure = scene.Sphere("Figure", {0, 0.5f, 0.6f}, 0.5f);

  PileStack() {
    lower.gameObject().SetLayer(kPiles);
    upper.gameObject().SetLayer(kPiles);
    scene.Record(lower);
    scene.Record(upper);
    scene.Physics().SetLayersMeet(kPiles, kPiles, false);
  }
};

TEST(PhysicsLayers, LayersThatNeverMeetMakeNoPairsWhileEveryOtherPairStillReports) {
  PileStack stack;
  stack.scene.Frame();
  // Only the two piles are recorded, so each pair with the figure shows one line, from the pile's
  // side.
  EXPECT_EQ(stack.scene.log.lines, (Lines{"Lower enter Figure", "Upper enter Figure"}));
  EXPECT_EQ(stack.scene.Physics().OverlapCount(), 2u);
  EXPECT_FALSE(stack.scene.Physics().Overlapping(stack.lower, stack.upper));
}

TEST(PhysicsLayers, MovingToAMeetingLayerPairsAtTheNextStepAndMovingBackEndsThePair) {
  PileStack stack;
  // With the figure out of the way, any line logged can only come from the two piles.
  stack.figure.gameObject().SetActive(false);
  stack.scene.Frame();
  EXPECT_TRUE(stack.scene.log.lines.empty());

  stack.upper.gameObject().SetLayer(0);
  stack.scene.log.Clear();
  stack.scene.Frame();
  EXPECT_EQ(stack.scene.log.lines, (Lines{"Lower enter Upper", "Upper enter Lower"}));

  stack.upper.gameObject().SetLayer(kPiles);
  stack.scene.log.Clear();
  stack.scene.Frame();
  // The boxes have not moved and still overlap; the pair ends because their layers no longer meet,
  // and both sides hear the exit.
  EXPECT_EQ(stack.scene.log.lines, (Lines{"Lower exit Upper", "Upper exit Lower"}));
}

TEST(PhysicsLayers, TheMatrixIsSymmetricAndIgnoresLayersOutOfRange) {
  PhysicsScene scene;
  PhysicsWorld& world = scene.Physics();
  world.SetLayersMeet(3, 9, false);
  EXPECT_FALSE(world.LayersMeet(9, 3));
  EXPECT_TRUE(world.LayersMeet(3, 3));
  world.SetLayersMeet(-1, 40, false);
  // A layer outside the range meets nothing, and asking about one is allowed.
  EXPECT_FALSE(world.LayersMeet(-1, 40));
  // Set as (9, 3) and read as (3, 9): clearing and restoring a pair both work in either order.
  world.SetLayersMeet(9, 3, true);
  EXPECT_TRUE(world.LayersMeet(3, 9));
}

class PhysicsSettingsTest : public qa_test::JsonFixture {
 protected:
  // The problems the text gives; the matrix is left in world.
  std::vector<std::string> Apply(const std::string& text) {
    engine::AssetProblems problems("PhysicsSettings.json");
    engine::PhysicsSettings::Apply(Parse(text), scene.Physics(), problems);
    return problems.Errors();
  }
  PhysicsScene scene;
};

TEST_F(PhysicsSettingsTest, NamedAndNumberedLayersKeepApart) {
  // A pair may mix a number with a name, and a layer may be paired with itself.
  EXPECT_TRUE(Apply(R"({"layers": {"Pile": 8, "Mourner": 6},
                        "layersThatNeverMeet": [["Pile", "Pile"], [6, "Pile"]]})")
                  .empty());
  PhysicsWorld& world = scene.Physics();
  EXPECT_FALSE(world.LayersMeet(8, 8));
  EXPECT_FALSE(world.LayersMeet(8, 6));
  // Keeping 6 apart from 8 says nothing about 6 with itself.
  EXPECT_TRUE(world.LayersMeet(6, 6));
  EXPECT_TRUE(world.LayersMeet(0, 8));
}

TEST_F(PhysicsSettingsTest, BrokenSettingsNameTheirPlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message leads to the broken element: [0][1] is the second layer of the first pair. A name
  // is accepted only if "layers" defines it.
  const Case cases[] = {
      {R"([])",
       "PhysicsSettings.json: expected an object with \"layers\" and \"layersThatNeverMeet\""},
      {R"({"layers": {"Pile": 32}})",
       "PhysicsSettings.json: layers.Pile: expected a layer number 0-31"},
      {R"({"layersThatNeverMeet": {"a": 1}})",
       "PhysicsSettings.json: layersThatNeverMeet: expected a list of [layer, layer] pairs"},
      {R"({"layersThatNeverMeet": [[1, 2, 3]]})",
       "PhysicsSettings.json: layersThatNeverMeet[0]: expected a pair [layer, layer]"},
      {R"({"layersThatNeverMeet": [[1, "Pile"]]})",
       "PhysicsSettings.json: layersThatNeverMeet[0][1]: \"Pile\" is not a layer named in "
       "\"layers\""},
      {R"({"layersThatNeverMeet": [[1.5, 2]]})",
       "PhysicsSettings.json: layersThatNeverMeet[0][0]: expected a layer name or a number 0-31"},
  };
  for (const Case& c : cases) {
    // The cases share one world, so each begins with every layer meeting again.
    scene.Physics().ResetLayerMatrix();
    EXPECT_EQ(Apply(c.text), (std::vector<std::string>{c.error})) << c.text;
  }
}

TEST_F(PhysicsSettingsTest, AMissingFileLetsEveryLayerMeetAndABrokenOneIsAnAssetError) {
  testing_support::TempDir dir;
  engine::Resources& resources = scene.GetEngine().GetResources();
  resources.SetAssetDirectory(dir.Str());
  // Cleared beforehand so that the check below shows Load resetting the matrix, not just leaving
  // it alone.
  scene.Physics().SetLayersMeet(8, 8, false);
  engine::PhysicsSettings::Load(resources, scene.Physics());
  EXPECT_TRUE(scene.Physics().LayersMeet(8, 8));

  // A pair with only one layer in it. Apply collects such problems for its caller; Load throws
  // them.
  std::ofstream(dir.Str() + "/PhysicsSettings.json") << R"({"layersThatNeverMeet": [[8]]})";
  EXPECT_THROW(engine::PhysicsSettings::Load(resources, scene.Physics()), engine::AssetError);
}

}  // namespace
