/*
 * Runs the world map tests once in each scene, as the scene is the test parameter and is chosen
 * when the fixture builds its game. What the map offers follows from the record's isWorldMap flag,
 * the gold and the current scene, so tests set the first two directly and then open the map or
 * call Init. Clicks go through the UI by path, and their sound is counted over the sound player's
 * sources.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UISystem.h"
#include "services/AudioManager.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;

// How many sources of the scene's sound player play the clip now.
int Playing(const char* clip) {
  int n = 0;
  // Sources without a clip are skipped, so an empty source can't count as a match if the lookup
  // yields null as well.
  for (const engine::AudioSource* source : AudioManager::Instance->MultipleAudios())
    if (source->IsPlaying() && source->Clip() &&
        source->Clip() == AudioManager::Instance->clipdata.audiodata(clip))
      ++n;
  return n;
}

class PanelGameWorldMap : public ::testing::TestWithParam<SceneType> {
 protected:
  // The options have to be ready before game_ is constructed, so they come from a static function
  // in the initialiser list and not from SetUp.
  PanelGameWorldMap() : game_(Options()) {}
  static GameOptions Options() {
    GameOptions options;
    options.scene = GetParam();
    return options;
  }
  void SetUp() override {
    game_.Frames(1);
    panel_ = UIManager::Instance->OpenPanel_Game();
  }
  GameData& Data() { return game_.Manager().Record(); }
  // Looks at the whole parent chain: a control that is active itself still counts as not shown
  // while the map around it is hidden.
  static bool Shown(const engine::GameObject* o) { return o->ActiveInHierarchy(); }

  HeadlessGame game_;
  Panel_Game* panel_ = nullptr;
};

TEST_P(PanelGameWorldMap,
       WhileTheSecondSceneIsLockedOnlyTheUnlockControlWorksAndOnlyWithTheMapPrice) {
  Data().isWorldMap = false;
  // The second round reopens a map that is already open, so interactable has to be worked out
  // again on each opening: false at 34999, true at 35000.
  for (float gold : {34999.0f, 35000.0f}) {
    Data().currencyData.gold = gold;
    panel_->OpenWorldMap();
    EXPECT_TRUE(Shown(panel_->m_WorldMap));
    EXPECT_TRUE(Shown(panel_->m_Arrow_0));
    EXPECT_FALSE(Shown(panel_->m_Arrow_1));
    EXPECT_FALSE(panel_->m_Button_0->Enabled());
    EXPECT_FALSE(panel_->m_Button_1->Enabled());
    EXPECT_TRUE(Shown(&panel_->m_Unlock->gameObject()));
    EXPECT_EQ(panel_->m_Unlock->interactable, gold >= 35000.0f) << gold;
  }
}

TEST_P(PanelGameWorldMap, OnceBoughtTheMapMarksTheCurrentSceneAndOffersTheOther) {
  Data().isWorldMap = true;
  panel_->OpenWorldMap();
  // The arrow marks the current scene while the enabled button leads to the other one, so in each
  // scene the arrow and the button that are on carry different numbers.
  const bool inOne = GetParam() == SceneType::ONE;
  EXPECT_FALSE(Shown(&panel_->m_Unlock->gameObject()));
  EXPECT_EQ(Shown(panel_->m_Arrow_0), inOne);
  EXPECT_EQ(Shown(panel_->m_Arrow_1), !inOne);
  EXPECT_EQ(panel_->m_Button_0->Enabled(), !inOne);  // leads to scene ONE
  EXPECT_EQ(panel_->m_Button_1->Enabled(), inOne);   // leads to scene TWO
  // Switched off, not hidden: the map shows both scenes.
  EXPECT_TRUE(Shown(&panel_->m_Button_0->gameObject()));
  EXPECT_TRUE(Shown(&panel_->m_Button_1->gameObject()));
}

TEST_P(PanelGameWorldMap, TheMapButtonOpensTheMapItsCloseControlHidesItAndBothClick) {
  Data().isWorldMap = false;
  // Reaching the price is what makes the map button appear, and it must be visible to be clicked.
  panel_->UpdateAddGold(35000.0f);
  game_.Frames(1);
  // The sound is compared with this baseline, so clips already playing don't disturb the count.
  // Both clicks must still be sounding at the end for before + 2.
  const int before = Playing("Button");
  ASSERT_TRUE(engine::UI::Click("Panel_Game/m_WorldButton").Clicked());
  EXPECT_TRUE(Shown(panel_->m_WorldMap));
  EXPECT_EQ(Playing("Button"), before + 1);
  ASSERT_TRUE(engine::UI::Click("Panel_Game/m_WorldMap/Close").Clicked());
  EXPECT_FALSE(Shown(panel_->m_WorldMap));
  EXPECT_EQ(Playing("Button"), before + 2);
}

TEST_P(PanelGameWorldMap, AStoredGameThatCanBuyTheMapShowsItsButtonAtOnce) {
  // Init looks at the record it finds; a fresh panel of the same scene stands in for the
  // next start.
  Data().isWorldMap = false;
  Data().currencyData.gold = 36000.0f;
  panel_->Init();
  EXPECT_TRUE(Shown(panel_->m_WorldButton));
  // Gold far below the price rules out the first reason for showing the button, leaving the bought
  // flag as the one that Init must honour.
  Data().currencyData.gold = 10.0f;
  Data().isWorldMap = true;
  panel_->m_WorldButton->SetActive(false);
  panel_->Init();
  EXPECT_TRUE(Shown(panel_->m_WorldButton));
  // With neither the flag nor the gold, Init has to hide a button that is showing, not just leave
  // it alone.
  Data().isWorldMap = false;
  panel_->Init();
  EXPECT_FALSE(Shown(panel_->m_WorldButton));
}

INSTANTIATE_TEST_SUITE_P(BothScenes, PanelGameWorldMap,
                         ::testing::Values(SceneType::ONE, SceneType::TWO), [](const auto& info) {
                           return info.param == SceneType::ONE ? "One" : "Two";
                         });

}  // namespace
