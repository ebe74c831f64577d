/*
 * Chooses a hired worker's errand afresh at each step and turns it into a destination for its
 * navigation agent. An empty-handed worker looks for a belt with coffins, a loaded one for a place
 * to deliver, and one that finds neither waits in the idle area. The Get methods store a target
 * and the Look methods walk to the stored one, so a Get has to succeed first for the walk to lead
 * somewhere current. Arrival is not handled here: coffins come in through AddCoffin.
 */
#include "characters/StaffCharacter.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/PointManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "props/Coffin.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"

namespace {

// The worker with this id prefers incinerators; the others prefer grave pits.
constexpr int kIncineratorWorker = 1;

bool HasCoffins(const ConveyorBelt* belt) {
  return belt && belt->coffinController && !belt->coffinController->CoffinStack.empty();
}

}  // namespace

void StaffCharacter::Init(const CharacterData& characterData, int newId, int newType) {
  Character::Init(characterData, newId, newType);
  m_Agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (m_Agent) {
    m_Agent->SetEnabled(true);
    m_Agent->speed = m_CharacterData.moveSpeed;
  }
  // A worker hired before belt 0 or cemetery 0 stand starts without that target and finds
  // one by its choices later.
  targetConveyorBelt = nullptr;
  targetGravePit = nullptr;
  if (GameManager* gm = GameManager::Instance) {
    if (!gm->ConveyorBeltsList.empty()) targetConveyorBelt = gm->ConveyorBeltsList.front();
    // Find yields a pointer to the stored pointer, null when key 0 has no entry, hence the test
    // before the dereference.
    if (GravePit** pit = gm->GravePitDictionary.Find(0)) targetGravePit = *pit;
  }
}

// --- the decision ------------------------------------------------------------------------------

void StaffCharacter::MyUpdate() {
  // A worker that may not move gets no new decision; its agent and animation are left as they
  // were.
  if (!isMove) return;
  // One coffin in hand is enough to skip this branch, so a partly loaded worker delivers before it
  // fetches more.
  if (CoffinStack.empty() && GetConveyorBelt()) {
    LookCoffin();
    return;
  }
  if (!CoffinStack.empty()) {
    // The preference only sets the order of the search: worker 1 takes a pit when no incinerator
    // accepts, the others the reverse.
    if (id == kIncineratorWorker) {
      if (GetIncinerator()) return LookIncinerator();
      if (GetGravePit()) return LookTombstone();
    } else {
      if (GetGravePit()) return LookTombstone();
      if (GetIncinerator()) return LookIncinerator();
    }
  }
  DefaultState();
}

// Keeps the current belt while its pile holds coffins, so the worker does not switch belts midway.
// Otherwise the first stocked belt in list order wins; on failure the old target stays.
bool StaffCharacter::GetConveyorBelt() {
  if (HasCoffins(targetConveyorBelt)) return true;
  GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  for (ConveyorBelt* belt : gm->ConveyorBeltsList) {
    if (HasCoffins(belt)) {
      targetConveyorBelt = belt;
      return true;
    }
  }
  return false;
}

bool StaffCharacter::GetGravePit() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  // Fully idle first, then an empty queue, then a queue with room.
  const auto pass = [&](auto accepts) {
    for (const auto& [slot, pit] : gm->GravePitDictionary) {
      if (pit && pit->m_GravePitCoffinManager && accepts(*pit)) {
        targetGravePit = pit;
        return true;
      }
    }
    return false;
  };
  // Each pass scans all pits before the next, looser one starts. With pit 0 burying and one coffin
  // queued, and pit 1 burying with an empty queue, the first pass finds none and the second picks
  // pit 1.
  return pass([](const GravePit& pit) { return !pit.isBury; }) || pass([](const GravePit& pit) {
           return pit.m_GravePitCoffinManager->CoffinStack.empty();
         }) ||
         pass([](const GravePit& pit) { return !pit.m_GravePitCoffinManager->isMax; });
}

bool StaffCharacter::GetIncinerator() {
  // Cleared first, so a failed search leaves no queue to walk to, whereas GetGravePit keeps its
  // earlier pit.
  m_IncineratorCoffinManager = nullptr;
  GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  // An empty queue first, then one with room.
  const auto pass = [&](auto accepts) {
    for (Incinerator* incinerator : gm->IncineratorList) {
      IncineratorCoffinManager* queue = incinerator ? incinerator->m_CoffinManager : nullptr;
      if (queue && accepts(*queue)) {
        m_IncineratorCoffinManager = queue;
        return true;
      }
    }
    return false;
  };
  return pass([](const IncineratorCoffinManager& q) { return q.CoffinStack.empty(); }) ||
         pass([](const IncineratorCoffinManager& q) { return !q.isMax; });
}

// --- the behaviours ----------------------------------------------------------------------------

void StaffCharacter::ToggleStaffState(StaffAI state) {
  // Runs the behaviour on the targets already stored; no search is made here.
  switch (state) {
    case StaffAI::NULL_STATE: return DefaultState();
    case StaffAI::LOOKCOFFIN: return LookCoffin();
    case StaffAI::LOOKTOMBSTONE: return LookTombstone();
    case StaffAI::LOOKTINCINERATOR: return LookIncinerator();
  }
}

void StaffCharacter::LookCoffin() {
  m_StaffAI = StaffAI::LOOKCOFFIN;
  hasIdleSpot_ = false;
  if (targetConveyorBelt && targetConveyorBelt->m_CoffinPos1)
    WalkTo(targetConveyorBelt->m_CoffinPos1->Position());
}

void StaffCharacter::LookTombstone() {
  m_StaffAI = StaffAI::LOOKTOMBSTONE;
  hasIdleSpot_ = false;
  GravePitCoffinManager* queue = targetGravePit ? targetGravePit->m_GravePitCoffinManager : nullptr;
  if (!queue) return;
  const engine::Transform& drop = queue->pos_Transform ? *queue->pos_Transform : queue->transform();
  WalkTo(drop.Position());
}

void StaffCharacter::LookIncinerator() {
  m_StaffAI = StaffAI::LOOKTINCINERATOR;
  hasIdleSpot_ = false;
  if (!m_IncineratorCoffinManager) return;
  const engine::Transform& drop = m_IncineratorCoffinManager->pos_Transform
                                      ? *m_IncineratorCoffinManager->pos_Transform
                                      : m_IncineratorCoffinManager->transform();
  WalkTo(drop.Position());
}

// Waits inside the idle area. A worker outside it picks one spot on the ground around the spawn
// point and walks there; the spot is kept (not drawn again every frame) until the worker is in.
void StaffCharacter::DefaultState() {
  m_StaffAI = StaffAI::NULL_STATE;
  const PointManager* points = PointManager::Instance;
  const engine::Vector3 centre =
      points && points->m_BirthPoint ? points->m_BirthPoint->Position() : engine::Vector3::Zero();
  const engine::Vector3 here = transform().Position();
  const float dx = here.x - centre.x;
  const float dz = here.z - centre.z;
  // Distance is measured on the ground plane, so height does not count. Spots lie at most 2 m from
  // the centre, inside this 3 m limit, so a worker heading for one stops on crossing the limit,
  // often before the spot itself.
  if (std::sqrt(dx * dx + dz * dz) <= kIdleRadius) {
    hasIdleSpot_ = false;
    if (m_Agent) m_Agent->SetStopped(true);
    ToggleState(CharacterState::IDLE);
    return;
  }
  if (!hasIdleSpot_) {
    const float angle = engine::Random::Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
    const float radius = engine::Random::Range(0.0f, kIdleSpotRadius);
    // Angle 0 points along +z and 90 degrees along +x: 90 degrees with radius 2 gives centre.x + 2
    // and an unchanged z.
    idleSpot_ = {centre.x + std::sin(angle) * radius, centre.y,
                 centre.z + std::cos(angle) * radius};
    hasIdleSpot_ = true;
  }
  WalkTo(idleSpot_);
}

void StaffCharacter::WalkTo(engine::Vector3 destination) {
  if (m_Agent) {
    // Undoes the stop made by DefaultState, without which a waiting worker would stay put despite
    // its new destination.
    m_Agent->SetStopped(false);
    m_Agent->SetDestination(destination);
  }
  ToggleState(CharacterState::RUN);
}

void StaffCharacter::IdleState() {
  SetAnimatorBool("PlayerRun", false);
  m_State = CharacterState::IDLE;
}

void StaffCharacter::RunState() {
  SetAnimatorBool("PlayerRun", true);
  m_State = CharacterState::RUN;
}

// --- carrying ----------------------------------------------------------------------------------

void StaffCharacter::AddCoffin(Coffin* coffin, float time) {
  if (!coffin) return;
  engine::Transform& anchor = m_CorpsePos ? *m_CorpsePos : transform();
  coffin->transform().SetParent(&anchor);
  CoffinStack.push_back(coffin);
  // Counted after the push, so the first coffin lands on the anchor itself and the third 2 x 0.5 =
  // 1 m above it.
  const float n = static_cast<float>(CoffinStack.size());
  const engine::Vector3 slot =
      anchor.Position() + engine::Vector3{0.0f, (n - 1.0f) * kStackStep, 0.0f};
  coffin->NewFlyToTheTarget(slot, {}, kCoffinArcHeight, time);
}

void StaffCharacter::SetSpeed(float speed) {
  // Both copies are written because the agent took its speed from the row only once, in Init.
  m_CharacterData.moveSpeed = speed;
  if (m_Agent) m_Agent->speed = speed;
}
