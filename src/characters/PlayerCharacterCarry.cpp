// The player's coffin stack and the tutorial steps it drives: coffins land in layers 0.5 m
// apart on the carry anchor, the first one on the anchor itself; the second coffin handed
// over in the first game ends the tutorial.
#include <vector>

#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/Tools.h"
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
  // Seam: the arc is Coffin::NewFlyToTheTarget(endPos, landed, 1, time), an arc of height 1
  // that settles on the anchor's column. Until coffins fly, the coffin lands where the arc
  // ends when its flight time is up.
  Tools::SetTiming(time, [this, target = &coffin, endPos] {
    engine::Transform& t = target->transform();
    t.SetPosition(endPos);
    const engine::Vector3 local = t.LocalPosition();
    t.SetLocalPosition({0.0f, local.y, 0.0f});
    t.SetLocalRotation(engine::Quaternion::Identity());
    Landed(*target);
  });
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
  return gm && gm->sceneType == SceneType::ONE && gm->M_GameData().oneGame;
}

void PlayerCharacter::GuideOnPickUp() {
  if (!FirstGameOfSceneOne()) return;
  GameManager& gm = *GameManager::Instance;
  const std::vector<bool>& cemeteries = gm.M_GameData().CemeteryList;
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
  const std::vector<bool>& belts = GameManager::Instance->M_GameData().ConveyorBeltList;
  if (belts.empty() || !belts[0]) return;
  ReturnGuideLines();
  if (AdvertisingManager* ads = AdvertisingManager::Instance())
    ads->LogReporting(AnalyticsEvents::kCompleteTutorial, AnalyticsEvents::Empty());
}

void PlayerCharacter::DrawGuideToFirstCemetery() {}

void PlayerCharacter::TurnGuideLines() {}

void PlayerCharacter::ReturnGuideLines() {}
