// What each call of src/core/PendingCalls.h must do once its owner is built. They are
// switched off while the owner is missing; whoever builds it replaces the call's body and
// turns its test on.
#include <gtest/gtest.h>

#include <vector>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "economy/PadGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using namespace pad_test;

class WaitingCalls : public PadGame {
 protected:
  void SetUp() override {
    Start();
    Data().currencyData.gold = 100000.0f;
  }
  void Buy(EventType kind, int otherId) {
    Unlock* pad = Pad(kind, otherId);
    if (!pad) pad = &OpenAt(kind, otherId);
    pad->price = 120.0f;
    ASSERT_GT(StepsToComplete(*pad, 200), 0);
    StepOff();
  }
  int Shortcuts() {
    Panel_Game* panel = UIManager::Instance->m_Panel_Game;
    return panel && panel->TaskButton_Transform ? panel->TaskButton_Transform->ChildCount() : 0;
  }
};

// TaskManager's counters: a bought plot raises the cemetery counter of the task list, which
// the saved record keeps.
TEST_F(WaitingCalls, DISABLED_ABoughtPlotRaisesTheTaskListsCemeteryCounter) {
  const std::vector<int> before = Data().ScheduleList;
  Buy(EventType::BUYCEMETERY, 0);
  EXPECT_NE(Data().ScheduleList, before);
}

// TaskManager.InitOffice: with the second plot bought the offices' shortcuts are shown.
TEST_F(WaitingCalls, DISABLED_TheSecondPlotShowsTheOfficesShortcuts) {
  Buy(EventType::BUYCEMETERY, 0);
  EXPECT_EQ(Shortcuts(), 0);
  Buy(EventType::BUYCEMETERY, 1);
  EXPECT_GT(Shortcuts(), 0);
}

// TaskButton.MyReset: an office built takes its own shortcut away.
TEST_F(WaitingCalls, DISABLED_ABuiltOfficeTakesItsShortcutAway) {
  Buy(EventType::BUYCEMETERY, 0);
  Buy(EventType::BUYCEMETERY, 1);
  const int shown = Shortcuts();
  ASSERT_GT(shown, 0);
  Buy(EventType::BOSSOFFICE, 0);
  Steps(5);
  EXPECT_LT(Shortcuts(), shown);
}

// DoktorAdd.Init: the doctor's pad fills its ring while the player stands in it.
TEST_F(WaitingCalls, DISABLED_TheDoctorsPadFillsItsRingWhileThePlayerStandsInIt) {
  Gm().CreateDoctorUnlock();
  engine::GameObject* doctor = nullptr;
  for (const auto& object : game_->Engine().GetWorld().Objects())
    if (object->Name() == "Doktor_AD" && object->ActiveInHierarchy()) doctor = object.get();
  ASSERT_NE(doctor, nullptr);
  engine::GameObject* ring = doctor->FindChild("Ring");
  ASSERT_NE(ring, nullptr);
  Player().transform().SetPosition(doctor->transform().Position());
  Steps(50);
  EXPECT_GT(ring->GetComponent<engine::SpriteRenderer>()->material.GetFloat("_FillAmount"), 0.0f);
}

// CineraryCasketCharacter and CineraryCasketAI: a built incinerator gets its urn carrier at
// its point, and urn families come to it every 2 s.
TEST_F(WaitingCalls, DISABLED_AnIncineratorGetsItsCarrierAndItsFamilies) {
  Data().IncineratorList.resize(1);
  Gm().CreateIncinerator(0);
  Steps(150);  // 3 s
  CharacterManager& figures = *CharacterManager::Instance;
  EXPECT_EQ(figures.CineraryCasketCharacterList.size(), 1u);
  EXPECT_GE(figures.CineraryCasketAIList.size(), 1u);
}

}  // namespace
