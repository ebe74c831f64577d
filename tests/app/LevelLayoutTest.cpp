// The level's layout against its design: walking times at the player's first speed, and the
// size of the mission chains.
#include <gtest/gtest.h>

#include <vector>

#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "economy/TaskData.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr float kPlayerSpeed = 3.8f;  // metres a second at level 0

// Runs every test on both scenes, each time with the whole level built, so that the walks are
// measured with the facilities in place.
class LevelLayout : public testing::TestWithParam<SceneType> {
 protected:
  void SetUp() override {
    backend::InstallJsonCodec();
    scene_ = std::make_unique<app::LevelScene>(QA_ASSET_DIR, GetParam());
    markers_ = app::ReadLevelMarkers(scene_->Engine().GetWorld(),
                                     scene_->Engine().GetResources().Components());
    // Needs the markers read just before.
    built_ = scene_->BuildEverything(markers_);
  }

  // Seconds the player takes along the navigation path between two points.
  float WalkSeconds(engine::Vector3 from, engine::Vector3 to) const {
    std::vector<engine::Vector3> corners;
    // A non-fatal check, since ASSERT cannot be used in a function that returns a value. With
    // fewer than two corners the length stays 0, which then fails the lower bounds of the tests.
    EXPECT_TRUE(scene_->Engine().GetNavigation().FindPath(from, to, corners));
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
      length += engine::Vector3::Distance(corners[i - 1], corners[i]);
    return length / kPlayerSpeed;
  }

  engine::Vector3 At(const engine::GameObject* object, const char* child = nullptr) const {
    // The child may be a path, such as "Lv0/CoffinManager", so a walk ends at the spot where the
    // player acts and not at the facility's origin.
    if (child) object = object->FindChild(child);
    return object->transform().Position();
  }

  // Declared before the markers and facilities, so it is destroyed after them; they refer to
  // objects in its world.
  std::unique_ptr<app::LevelScene> scene_;
  app::LevelMarkers markers_;
  app::LevelFacilities built_;
};

TEST_P(LevelLayout, FirstPileIsAboutThreeSecondsFromTheBirthPoint) {
  const float seconds =
      WalkSeconds(At(markers_.Point("m_BirthPoint")), At(built_.belts[0], "CoffinController"));
  // At 3.8 m/s these bounds allow a path of 7.6 m to 13.3 m.
  EXPECT_GT(seconds, 2.0f);
  EXPECT_LT(seconds, 3.5f);
}

TEST_P(LevelLayout, FirstPlotsAreThreeToSixSecondsFromThePiles) {
  // Only the first two plots are held to this range, which at 3.8 m/s means 11.4 m to 22.8 m from
  // the first belt's pile.
  for (int plot : {0, 1}) {
    const float seconds =
        WalkSeconds(At(built_.belts[0], "CoffinController"),
                    At(built_.gravePits[static_cast<std::size_t>(plot)], "Lv0/CoffinManager"));
    EXPECT_GE(seconds, 3.0f) << "plot " << plot;
    EXPECT_LE(seconds, 6.0f) << "plot " << plot;
  }
}

TEST_P(LevelLayout, EveryMissionChainHoldsAtLeastFourMissions) {
  engine::GameObject* holder = scene_->Engine().GetWorld().Find("TaskData");
  ASSERT_NE(holder, nullptr);
  auto* tasks = holder->GetComponent<TaskData>();
  ASSERT_NE(tasks, nullptr);
  // Chains are numbered from 0 to 5; one added beyond that is not covered until this bound grows.
  for (int chain = 0; chain < 6; ++chain)
    EXPECT_GE(tasks->Chain(chain).size(), 4u) << "chain " << chain;
}

INSTANTIATE_TEST_SUITE_P(BothScenes, LevelLayout, testing::Values(SceneType::ONE, SceneType::TWO),
                         [](const testing::TestParamInfo<SceneType>& info) {
                           // The names replace the numeric suffixes in the test names and must be
                           // unique and free of spaces or punctuation.
                           return info.param == SceneType::ONE ? std::string("GameScene")
                                                               : std::string("NewGameScene");
                         });

}  // namespace
