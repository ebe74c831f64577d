// The player's coffin stack and the tutorial steps it drives: coffins land in layers 0.5 m
// apart on the carry anchor, the first one on the anchor itself; the second coffin handed
// over in the first game ends the tutorial.
#include <vector>

#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "props/Coffin.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"

void PlayerCharacter::AddCoffin(Coffin* coffin, float time) {
  if (!coffin) return;
  GuideOnPickUp();
  coffin->transform().SetParent(m_CorpsePos ? m_CorpsePos : &transform());
  CoffinStack.push_back(coffin);
  const int n = static_cast<int>(CoffinStack.size());
  FlyOntoStack(*coffin, StackSlot(n), time);
}

engine::Vector3 PlayerCharacter::StackSlot(int n) const {
  const engine::Transform& anchor = m_CorpsePos ? *m_CorpsePos : transform();
  return anchor.Position() + engine::Vector3{0.0f, static_cast<float>(n - 1) * kStackStep, 0.0f};
}

void PlayerCharacter::FlyOntoStack(Coffin& coffin, engine::Vector3 endPos, float time) {
  coffin.NewFlyToTheTarget(
      endPos, [this, target = &coffin] { Landed(*target); }, kCoffinArcHeight, time);
}

void PlayerCharacter::Landed(Coffin& /*coffin*/) {
  if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound("Bear1");
}

void PlayerCharacter::UninstallProps() {
  Character::UninstallProps();
  carryNum += 1;
  EndTutorialOnHandOver();
}

// --- tutorial --------------------------------------------------------------------------------

bool PlayerCharacter::FirstGameOfSceneOne() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->sceneType == SceneType::ONE && gm->Record().oneGame;
}

void PlayerCharacter::GuideOnPickUp() {
  if (!FirstGameOfSceneOne()) return;
  GameManager& gm = *GameManager::Instance;
  const std::vector<bool>& cemeteries = gm.Record().CemeteryList;
  const bool firstCemeteryBought = !cemeteries.empty() && cemeteries[0];
  if (!firstCemeteryBought && gm.LineEffetList.size() <= 2) {
    DrawGuideToFirstCemetery();
  } else if (firstCemeteryBought && CoffinStack.empty()) {
    // The first coffin of a load: the arrows now point back from the pile to the plots.
    TurnGuideLines();
  }
}

void PlayerCharacter::EndTutorialOnHandOver() {
  if (carryNum != 2 || !FirstGameOfSceneOne()) return;
  const std::vector<bool>& belts = GameManager::Instance->Record().ConveyorBeltList;
  if (belts.empty() || !belts[0]) return;
  ReturnGuideLines();
  if (AdvertisingManager* ads = AdvertisingManager::Instance())
    ads->LogReporting(AnalyticsEvents::kCompleteTutorial, AnalyticsEvents::Empty());
}

void PlayerCharacter::DrawGuideToFirstCemetery() { GameManager::Instance->NewbieGuideTew(); }

void PlayerCharacter::TurnGuideLines() { GameManager::Instance->TurnGuideLines(); }

void PlayerCharacter::ReturnGuideLines() { GameManager::Instance->ReturnGuideLines(); }
