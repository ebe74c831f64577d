/*
 * Takes a corpse from a hearse porter and, once its ride has ended, has the pile controller make a
 * coffin. The trigger checks the porter, ProcessCorpsePos starts the corpse's flight and releases
 * the porter at once, and the flight's callback reaches CreateCoffin later. Init has to run before
 * that, because the id it sets selects the ride time.
 */
#include "props/ConveyorBelt.h"

#include "characters/AICharacter.h"
#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/AssetsPool.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "props/CoffinController.h"
#include "props/Corpse.h"
#include "props/Hearse.h"

namespace {

bool FirstGameOfSceneOne() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->sceneType == SceneType::ONE && gm->Record().oneGame;
}

}  // namespace

void ConveyorBelt::Init(int newId) {
  id = newId;
  if (coffinController) coffinController->id = newId;
  AddEvent();
  if (id == 0 && FirstGameOfSceneOne()) StartTutorialHearse();
}

// The first game's slow hearse drives straight into its parking point from
// point 2.
void ConveyorBelt::StartTutorialHearse() {
  GameManager& gm = *GameManager::Instance;
  gm.NewCreateHearse();
  const PathManager* paths = PathManager::Instance;
  if (gm.HearsesList.empty() || !paths || paths->carPath1.size() <= Hearse::kParkingPoint) return;
  Hearse& hearse = *gm.HearsesList[0];
  // index names the point the hearse is heading for, so the hearse itself is placed on the point
  // before it.
  hearse.index = Hearse::kParkingPoint;
  hearse.transform().SetPosition(paths->carPath1[Hearse::kParkingPoint - 1]->Position());
  // nextPoint has to agree with index, so it is set along with it; a hearse whose own route is too
  // short gets null.
  hearse.nextPoint = hearse.m_transforms.size() > Hearse::kParkingPoint
                         ? hearse.m_transforms[Hearse::kParkingPoint]
                         : nullptr;
}

void ConveyorBelt::MyUpdate() {
  if (coffinController) coffinController->MyUpdate();
}

void ConveyorBelt::OnTriggerEnter(engine::Collider& other) {
  auto* porter = other.gameObject().GetComponent<AICharacter>();
  if (!porter || porter->type != Character::kPathWalker) return;
  // A porter that touches the belt again after its delivery stops here, because ProcessCorpsePos
  // has cleared m_corpse.
  if (porter->m_CharacterData.loadNum > 0 || !porter->m_corpse) return;
  porter->ConveyorBeltUnloading();
  ProcessCorpsePos(*porter);
}

void ConveyorBelt::ProcessCorpsePos(AICharacter& character) {
  Corpse* corpse = character.m_corpse;
  if (corpse && m_CorpsePos && m_SingularPoint) {
    // The parent comes first: on landing the corpse zeroes its local position, which puts it on
    // m_CorpsePos only if that is its parent.
    corpse->transform().SetParent(m_CorpsePos);
    corpse->FlyToTheTarget(m_CorpsePos->Position(), m_SingularPoint->Position(), MovingTime(),
                           [this] { CreateCoffin(); });
  }
  // This also runs when an anchor is missing, so the porter is still sent on, though no flight
  // starts and no coffin follows from it.
  character.m_corpse = nullptr;
  character.UnloadingCompleted();
  HandCameraBackAfterFirstDelivery(character);
}

// In the first game the camera follows the first porter; its delivery frees the
// player.
void ConveyorBelt::HandCameraBackAfterFirstDelivery(const AICharacter& porter) {
  if (porter.id != 1 || !FirstGameOfSceneOne() || !CharacterManager::Instance) return;
  PlayerCharacter* player = CharacterManager::Instance->Player();
  if (!player) return;
  if (auto* camera = player->gameObject().GetComponent<CameraWork>())
    camera->target = &player->transform();
  player->isMove = true;
}

void ConveyorBelt::CreateCoffin() {
  if (coffinController)
    coffinController->CreateCoffin(m_SingularPoint, m_EndPos, m_CoffinPos, MovingTime());
}

float ConveyorBelt::MovingTime() const {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->DataManager) return 0.0f;
  const auto& rows = gm->DataManager->ConveyorBeltDataList;
  // An id outside the table gives 0 seconds instead of reading past the rows.
  return id >= 0 && id < static_cast<int>(rows.size())
             ? rows[static_cast<std::size_t>(id)].movingTime
             : 0.0f;
}

void ConveyorBelt::MyReset() {
  // Init calls AddEvent, so RemoveEvent comes before the belt enters the pool.
  RemoveEvent();
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}

void ConveyorBelt::Reflect(engine::FieldVisitor& v) {
  v("coffinController", coffinController);
  v("m_SingularPoint", m_SingularPoint);
  v("m_CorpsePos", m_CorpsePos);
  v("m_EndPos", m_EndPos);
  v("m_CoffinPos", m_CoffinPos);
  v("m_CoffinPos1", m_CoffinPos1);
}
