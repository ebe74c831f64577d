// What each call of src/core/PendingCalls.h must do once its owner is built. They are
// switched off while the owner is missing; whoever builds it replaces the call's body and
// turns its test on.
#include <gtest/gtest.h>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "economy/PadGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace {

using namespace pad_test;

class WaitingCalls : public PadGame {
 protected:
  void SetUp() override {
    Start();
    Data().currencyData.gold = 100000.0f;
  }
};

// DoktorAdd.Init: the doctor's pad fills its ring while the player stands in it.
TEST_F(WaitingCalls, TheDoctorsPadFillsItsRingWhileThePlayerStandsInIt) {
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
