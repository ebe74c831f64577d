/*
 * Drives a mourner from the queue line to a tombstone, through its mourning and back to the pool.
 * MyUpdate steps it towards nextPoint unless isDischarge holds it still, and Arrived then chooses
 * between the next route point, the worship spot and the end of the walk. PlayerWorship starts the
 * mourning, and a delayed EndWorship operation puts the figure back on its route. Init resets the
 * flags and finds the child objects, so it comes before a route is chosen.
 */
#include "characters/WorshipAICharacter.h"

#include "characters/CharacterManager.h"
#include "characters/PathDefine.h"
#include "characters/ProgressBar.h"
#include "characters/RouteMemory.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "core/Tools.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "props/Tombstone.h"

namespace {
engine::Transform* ChildTransform(engine::GameObject& self, const char* name) {
  engine::GameObject* child = self.FindChild(name);
  return child ? &child->transform() : nullptr;
}
}  // namespace

// The route's storage is borrowed from RouteMemory and the destructor gives it back, so the two
// calls must stay paired.
WorshipAICharacter::WorshipAICharacter() : m_transforms(RouteMemory::Take()) {}

WorshipAICharacter::~WorshipAICharacter() { RouteMemory::Give(m_transforms); }

void WorshipAICharacter::Awake() {
  // WorshipState invokes this operation by the same string, so the two names must stay equal for
  // the mourning to end.
  DefineOperation("EndWorship", [this] { ToggleState(CharacterState::ENDWORSHIP); });
}

void WorshipAICharacter::Init(const CharacterData& characterData, int newId, int newType) {
  Character::Init(characterData, newId, newType);
  engine::GameObject& self = gameObject();
  m_RayPos = ChildTransform(self, "RayPos");
  isMove = false;
  isQueue = true;
  tombstoneID = -1;
  m_ProgressBarPos = ChildTransform(self, "ProgressBarPos");
  num = 0.0f;
  ringLive = false;
  progressBar = ProgressBar::Make(m_ProgressBarPos ? m_ProgressBarPos : &transform(), newId);
  engine::GameObject* tears = self.FindChild("WaterVertical");
  m_Tears = tears ? tears->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Both arms of a choice between a route and none are references, so the route is copied
// once, into m_transforms, and not into a temporary first.
const std::vector<engine::Transform*>& WorshipAICharacter::NoRoute() {
  static const std::vector<engine::Transform*> kNone;
  return kNone;
}

void WorshipAICharacter::AIQueuePanth() {
  isDischarge = false;
  index = 0;
  isWorship = false;
  const PathManager* paths = PathManager::Instance;
  Follow(paths && paths->AIQueuePanth ? paths->AIQueuePanth->pathPoints : NoRoute());
}

void WorshipAICharacter::ChoosePathAndMove(int type) {
  isDischarge = false;
  index = 0;
  isWorship = false;
  tombstoneID = type;
  const PathManager* paths = PathManager::Instance;
  const std::size_t slot = static_cast<std::size_t>(type);
  const bool known =
      paths && type >= 0 && slot < paths->WorshipPanthList.size() && paths->WorshipPanthList[slot];
  Follow(known ? paths->WorshipPanthList[slot]->pathPoints : NoRoute());
}

// A figure without a route has nowhere to walk: it stands where it is.
void WorshipAICharacter::Follow(const std::vector<engine::Transform*>& route) {
  m_transforms = route;
  if (m_transforms.empty()) {
    // Both callers have just cleared this flag; without setting it again, MyUpdate would let the
    // queue ray switch a figure without a route to RUN.
    isDischarge = true;
    ToggleState(CharacterState::IDLE);
    return;
  }
  nextPoint = RoutePoint(0);
  ToggleState(CharacterState::RUN);
}

// Callers keep i inside the route, as it is not checked here; a null entry yields the figure's own
// position.
engine::Vector3 WorshipAICharacter::RoutePoint(int i) const {
  const engine::Transform* point = m_transforms[static_cast<std::size_t>(i)];
  return point ? point->Position() : transform().Position();
}

void WorshipAICharacter::OnDestroy() {
  if (CharacterManager::Instance) CharacterManager::Instance->ForgetMourner(*this);
}

void WorshipAICharacter::MyUpdate() {
  // Comes before the isDischarge test because a mourner at its worship spot has that flag set
  // while its ring must still advance.
  if (progressBar && ringLive)
    ringLive = progressBar->Step(m_State == CharacterState::WORSHIP, num, cryingLength);
  if (isDischarge) return;
  if (isQueue) {
    isMove = !BlockedAhead();
    ToggleState(isMove ? CharacterState::RUN : CharacterState::IDLE);
    if (!isMove) return;
  }
  if (m_transforms.empty()) return;
  nowDistance = PathStep(nextPoint, rotSpeed);
  if (nowDistance <= JudgeDistance) Arrived();
}

bool WorshipAICharacter::BlockedAhead() const {
  return LayerAhead(m_RayPos, distance) == kQueueLayer;
}

void WorshipAICharacter::Arrived() {
  if (!isMove) {
    // Redirected by the tombstone: this is the worship spot.
    isDischarge = true;
    ToggleState(CharacterState::IDLE);
    if (tombstone) {
      // A negative NewIndex becomes a huge unsigned value, so the single bounds test rejects it as
      // well.
      const std::size_t spot = static_cast<std::size_t>(NewIndex);
      if (spot < tombstone->WorshipPos.size() && tombstone->WorshipPos[spot])
        transform().SetPosition(tombstone->WorshipPos[spot]->Position());
      tombstone->PlayWorship();
    }
    return;
  }
  index += 1;
  // In a route of 4 points, reaching point 3 makes index 4 and ends the walk. A queueing figure
  // (tombstoneID -1) then stands idle, while a cemetery visitor goes back to the pool and must not
  // touch its route again.
  if (index >= static_cast<int>(m_transforms.size())) {
    index = 0;
    isDischarge = true;
    ToggleState(CharacterState::IDLE);
    if (tombstoneID != -1) {
      CharacterDie();
      return;
    }
  }
  nextPoint = RoutePoint(index);
}

void WorshipAICharacter::PlayerWorship() {
  if (!m_transforms.empty()) {
    // After the last point has been passed, index can lie beyond the route, so the figure faces
    // the first point instead.
    const int toward = index < static_cast<int>(m_transforms.size()) ? index : 0;
    engine::Vector3 look = RoutePoint(toward) - transform().Position();
    look.y = 0.0f;
    // A zero vector has no direction to look in, so the present rotation is kept.
    if (look.x != 0.0f || look.z != 0.0f)
      transform().SetRotation(engine::Quaternion::LookRotation(look));
  }
  ToggleState(CharacterState::WORSHIP);
}

void WorshipAICharacter::ToggleState(CharacterState state) {
  if (state == m_State) return;
  switch (state) {
    case CharacterState::WORSHIP: WorshipState(); break;
    case CharacterState::ENDWORSHIP: EndWorshipState(); break;
    default: Character::ToggleState(state); break;
  }
}

void WorshipAICharacter::WorshipState() {
  if (m_Tears) m_Tears->Play();
  m_State = CharacterState::WORSHIP;
  SetAnimatorBool("IsWorship", true);
  // Read once so that the ring and the delayed EndWorship call run for the same time.
  cryingLength = CryingLength();
  ringLive = true;
  Invoke("EndWorship", cryingLength);
}

void WorshipAICharacter::EndWorshipState() {
  if (m_Tears) m_Tears->Stop();
  num = 0.0f;
  if (progressBar) progressBar->SetProgressBar(2.0f, 0.0f);
  SetAnimatorBool("IsWorship", false);
  // m_State is still WORSHIP here, so the change to RUN below is not dropped as a repeat; the
  // route must be ready before it.
  UnloadingCompleted();
  ToggleState(CharacterState::RUN);
}

void WorshipAICharacter::UnloadingCompleted() {
  index += 1;
  // Skips the point it was heading for when redirected. With 4 points and index 3, index becomes 4
  // and nextPoint stays as it is; the next arrival makes 5, which still ends the walk because
  // Arrived tests with >=.
  if (index < static_cast<int>(m_transforms.size())) nextPoint = RoutePoint(index);
  isDischarge = false;
  // Makes the next Arrived follow the route instead of treating the place as the worship spot
  // again.
  isMove = true;
}

float WorshipAICharacter::CryingLength() const {
  return Tools::GetClipLength(m_Animator, "Crying");
}

void WorshipAICharacter::CharacterDie() {
  // Links to the tombstone and the ring are dropped before pooling, so a reused figure does not
  // start with them.
  tombstone = nullptr;
  tombstoneID = -1;
  if (progressBar) {
    progressBar->MyReset();
    progressBar = nullptr;
  }
  ReturnToPool();
}
