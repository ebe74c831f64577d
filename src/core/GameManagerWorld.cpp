// World construction from the saved record, offline rewards and the tutorial.
//
// These builders put up the unlock pads, offices, belts, cemeteries, piggy bank and
// incinerators that the saved record says exist, and spawn hearses. The funeral chain's props
// arrive with their own behaviours; until then the builders have nothing to build, and a
// started game is an empty yard with its saved record intact. The tutorial hearse and the
// corpse hand-over (NewCreateHearse, CreateCorpse) are built already.
#include "core/GameManager.h"

#include <memory>
#include <optional>

#include "characters/AICharacter.h"
#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameFactory.h"
#include "core/HearseData.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "props/Corpse.h"
#include "props/Hearse.h"

void GameManager::LoadAllUnlock() {}
void GameManager::InitOffice() {}
void GameManager::InitCreateConveyorBelt() {}
void GameManager::InitAllCemetery() {}
void GameManager::InitPiggyBank() {}
void GameManager::InitIncinerator() {}
void GameManager::CreateHearse() {}
void GameManager::CreateWitchHat() {}
void GameManager::OfflineRewards() {}
void GameManager::NewbieGuide() {}

// The first game's single slow hearse: one porter, one corpse. In the first game of scene ONE
// the camera follows it and the player waits at the birth point until its porter delivers.
void GameManager::NewCreateHearse() {
  const PathManager* paths = PathManager::Instance;
  Hearse* hearse = GameFactory::Instance().CreateProps<Hearse>("Hearse");
  if (!hearse || !paths || paths->carPath1.empty()) return;
  engine::Transform& t = hearse->transform();
  t.SetPosition(paths->carPath1[0]->Position());
  t.SetRotation(engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
  t.SetParent(hearseManager ? &hearseManager->transform() : nullptr);
  hearse->Init(std::make_shared<HearseData>(4.0f, 1, 1, std::nullopt), index, 0);
  HearsesList.push_back(hearse);

  PlayerCharacter* player = CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  if (player && m_GameData.oneGame && sceneType == SceneType::ONE && index == 0) {
    if (auto* camera = player->gameObject().GetComponent<CameraWork>()) camera->rarget = &t;
    player->isMove = false;
    const PointManager* points = PointManager::Instance;
    if (points && points->m_BirthPoint)
      player->transform().SetPosition(points->m_BirthPoint->Position());
  }
  index += 1;
}

void GameManager::CreateCorpse(int id, engine::Vector3 startPos, int type) {
  Corpse* corpse = GameFactory::Instance().CreateProps<Corpse>("Corpse");
  if (!corpse) return;
  corpse->FlyToTheTarget(startPos, id);
  Character* const* entry =
      CharacterManager::Instance ? CharacterManager::Instance->CharacterDictionary.Find(id) : nullptr;
  if (auto* porter = entry ? dynamic_cast<AICharacter*>(*entry) : nullptr)
    porter->ChoosePathAndMove(type, corpse);
}
