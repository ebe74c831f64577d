/*
 * Walks a porter along a belt's route, one step per MyUpdate. ChoosePathAndMove starts a trip,
 * NavigationRoute copies the route and aims at its point 1, and ArriveAtPoint moves the aim on
 * until the route ends. isDischarge is the stop switch: it is set while the porter waits or
 * unloads, and MyUpdate does nothing until it is cleared.
 */
#include "characters/AICharacter.h"

#include "characters/CharacterManager.h"
#include "characters/PathDefine.h"
#include "characters/RouteMemory.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

AICharacter::AICharacter() : m_transforms(RouteMemory::Take()) {}

AICharacter::~AICharacter() { RouteMemory::Give(m_transforms); }

void AICharacter::Init(const CharacterData& characterData, int newId, int newType,
                       int newHearseId) {
  Character::Init(characterData, newId, newType);
  // After the base Init, which sets isMove to true.
  hearseId = newHearseId;
  isMove = false;
  isDischarge = true;
}

void AICharacter::MyUpdate() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->M_GameState() != GameState::INGAME || isDischarge) return;
  ToggleState(CharacterState::RUN);
  if (!nextPoint) return;
  nowDistance = PathStep(nextPoint->Position(), rotSpeed);
  if (nowDistance <= JudgeDistance) ArriveAtPoint();
}

// With a route of 4 points the index runs 1, 2, 3; reaching point 3 makes it 4, past the end, so
// it returns to 1 and the porter stops.
void AICharacter::ArriveAtPoint() {
  index += 1;
  if (index >= static_cast<int>(m_transforms.size())) {
    // Back at the parking spot: wait for the next corpse, ready to walk the
    // route again.
    index = 1;
    isDischarge = true;
    ToggleState(CharacterState::IDLE);
  }
  nextPoint = index < static_cast<int>(m_transforms.size())
                  ? m_transforms[static_cast<std::size_t>(index)]
                  : nullptr;
}

void AICharacter::ChoosePathAndMove(int hearseType, Corpse* corpse) {
  isDischarge = false;
  isMove = true;
  index = 1;
  m_corpse = corpse;
  NavigationRoute(hearseType);
}

void AICharacter::NavigationRoute(int hearseType) {
  GameManager* gm = GameManager::Instance;
  PathManager* paths = PathManager::Instance;
  if (!gm || !paths || gm->randomNum.empty()) return;
  const int r = engine::Random::Range(0, static_cast<int>(gm->randomNum.size()));
  // randomNum holds belt numbers, so the draw picks a position in it: with {0, 2}, r = 1 gives
  // belt 2. A number outside the route list, or an empty entry there, leaves no route and no
  // nextPoint, and the porter stays where it is.
  const int belt = gm->randomNum[static_cast<std::size_t>(r)];
  const std::vector<PathDefine*>& routes =
      hearseType != 0 ? paths->CarryPanthList_2 : paths->CarryPanthList_1;
  PathDefine* route = belt >= 0 && belt < static_cast<int>(routes.size())
                          ? routes[static_cast<std::size_t>(belt)]
                          : nullptr;
  // Copied straight into m_transforms (no temporary copy of the route first).
  if (route)
    m_transforms = route->pathPoints;
  else
    m_transforms.clear();
  // Point 0 is where the porter already stands.
  nextPoint = m_transforms.size() > 1 ? m_transforms[1] : nullptr;
  ToggleState(CharacterState::RUN);
}

void AICharacter::ConveyorBeltUnloading() {
  isDischarge = true;
  ToggleState(CharacterState::IDLE);
}

// nextPoint was not touched by the stop, so the walk resumes toward the same point.
void AICharacter::UnloadingCompleted() {
  isDischarge = false;
  ToggleState(CharacterState::RUN);
  UninstallProps();
}

// Must set m_State itself, as ToggleState only compares it; the same holds for RunState.
void AICharacter::IdleState() {
  SetAnimatorBool("Push", false);
  m_State = CharacterState::IDLE;
}

void AICharacter::RunState() {
  SetAnimatorBool("Push", true);
  m_State = CharacterState::RUN;
}

void AICharacter::CharacterDie() {
  m_corpse = nullptr;
  RemoveEvent();
  if (CharacterManager* manager = CharacterManager::Instance)
    manager->CharacterDictionary.Remove(id);
  // Comes last because it destroys this behaviour; the id is needed before that to leave the
  // manager's map.
  ReturnToPool();
}
