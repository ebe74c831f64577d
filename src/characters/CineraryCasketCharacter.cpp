/*
 * Runs a carrier that fetches urns from a shelf and brings them to its home spot. While isMove is
 * set, MyUpdate decides afresh on each call: with empty hands and a filled shelf found it heads
 * there, otherwise it heads home and raises isReception on arrival. GoTo records the destination
 * that AtDestination later measures against. StopMove suspends this loop, and the callback
 * AddCineraryCasket gives to the urn's flight resumes it.
 */
#include "characters/CineraryCasketCharacter.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Quaternion.h"
#include "props/CineraryCasket.h"
#include "props/CineraryCasketManager.h"
#include "props/Incinerator.h"

void CineraryCasketCharacter::Init(const CharacterData& characterData, int newId, int newType) {
  Character::Init(characterData, newId, newType);
  isPlay = false;
  isReception = false;
  headingHome_ = false;
  m_Agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (m_Agent) {
    m_Agent->SetEnabled(true);
    m_Agent->speed = m_CharacterData.moveSpeed;
  }
  m_CineraryCasketPos = transform().Find("CineraryCasketPos");
}

void CineraryCasketCharacter::MyUpdate() {
  if (!isMove) return;
  // The search runs only when the hands are empty, and its true result is what makes the shelf
  // pointer on the next line valid. A carrier with even one urn left does not go for more.
  if (CineraryCasketStack.empty() && GetIncinerator()) {
    GoTo(m_CineraryCasketManager->transform().Position(), false);
    return;
  }
  // headingHome_ is tested as well because reaching a shelf also satisfies AtDestination. While
  // the carrier waits at home this branch is taken on each update, so GoTo, which would clear
  // isReception, is not reached.
  if (headingHome_ && AtDestination()) {
    if (m_Agent) m_Agent->SetStopped(true);
    ToggleState(CharacterState::IDLE);
    transform().SetLocalRotation(engine::Quaternion::Identity());
    isReception = true;
    return;
  }
  GoTo(m_TargetPoint ? m_TargetPoint->Position() : transform().Position(), true);
}

void CineraryCasketCharacter::GoTo(engine::Vector3 target, bool home) {
  destination_ = target;
  headingHome_ = home;
  isReception = false;
  ToggleState(CharacterState::RUN);
  if (!m_Agent) return;
  m_Agent->SetStopped(false);
  m_Agent->SetDestination(target);
}

bool CineraryCasketCharacter::AtDestination() const {
  // The agent walks to the mesh point nearest the one given; without an agent, to the point.
  const engine::Vector3 there =
      m_Agent && m_Agent->isOnNavMesh() ? m_Agent->destination() : destination_;
  const float reach = m_Agent ? m_Agent->stoppingDistance + engine::NavMeshAgent::kArrivalTolerance
                              : engine::NavMeshAgent::kArrivalTolerance;
  const engine::Vector3 here = transform().Position();
  return std::hypot(there.x - here.x, there.z - here.z) <= reach;
}

bool CineraryCasketCharacter::GetIncinerator() {
  m_CineraryCasketManager = nullptr;
  const GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  for (const Incinerator* incinerator : gm->IncineratorList) {
    CineraryCasketManager* shelf = incinerator->m_CineraryCasketManager;
    if (shelf && !shelf->CineraryCasketStack.empty()) {
      m_CineraryCasketManager = shelf;
      return true;
    }
  }
  return false;
}

void CineraryCasketCharacter::IdleState() {
  // Empty hands use the PlayerRun flag alone; a load uses the Embrace and EmbraceIdle pair,
  // switched so that one is on and the other off.
  if (CineraryCasketStack.empty()) {
    SetAnimatorBool("PlayerRun", false);
  } else {
    SetAnimatorBool("Embrace", false);
    SetAnimatorBool("EmbraceIdle", true);
  }
  m_State = CharacterState::IDLE;
}

void CineraryCasketCharacter::RunState() {
  if (CineraryCasketStack.empty()) {
    SetAnimatorBool("PlayerRun", true);
  } else {
    SetAnimatorBool("EmbraceIdle", false);
    SetAnimatorBool("Embrace", true);
  }
  m_State = CharacterState::RUN;
}

void CineraryCasketCharacter::StopMove() {
  isMove = false;
  if (m_Agent) m_Agent->SetStopped(true);
  ToggleState(CharacterState::IDLE);
}

void CineraryCasketCharacter::AddCineraryCasket(CineraryCasket* cineraryCasket, float time) {
  if (!cineraryCasket) return;
  EquipmentProps();
  // Counted before the push, so the first urn is sent to the anchor itself, the second 0.7 above
  // it and the third 1.4.
  const float k = static_cast<float>(CineraryCasketStack.size());
  CineraryCasketStack.push_back(cineraryCasket);
  engine::Transform& anchor = m_CineraryCasketPos ? *m_CineraryCasketPos : transform();
  cineraryCasket->transform().SetParent(&anchor);
  cineraryCasket->FlyToTheTarget(anchor.Position() + engine::Vector3{0.0f, kUrnStep * k, 0.0f},
                                 time, [this] { isMove = true; });
}

CineraryCasket* CineraryCasketCharacter::RemoveCineraryCasket() {
  if (CineraryCasketStack.empty()) return nullptr;
  UninstallProps();
  // Tested before the pop, so a size of 1 means the last urn is leaving. With an empty stack
  // IdleState and RunState no longer touch EmbraceIdle, so it has to be cleared here.
  if (CineraryCasketStack.size() == 1) SetAnimatorBool("EmbraceIdle", false);
  CineraryCasket* top = CineraryCasketStack.back();
  CineraryCasketStack.pop_back();
  return top;
}
