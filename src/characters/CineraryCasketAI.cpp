/*
 * Moves an urn family along its incinerator's points, advanced by MyUpdate. nextPoint picks the
 * target, AiMoveLogic walks there, and on arrival the family waits, takes its urn or goes back to
 * the pool. Families share their incinerator's carrier: isPlay on the carrier is the reservation
 * and served_ remembers who holds it, so mourning's end, leaving unserved and dying each release
 * it. The mourning itself runs on callbacks, which hand control back to the walk by setting
 * nextPoint to the exit.
 */
#include "characters/CineraryCasketAI.h"

#include <algorithm>

#include "characters/CharacterManager.h"
#include "characters/CineraryCasketCharacter.h"
#include "characters/ProgressBar.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "economy/TaskManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TweenEngine.h"
#include "props/CineraryCasket.h"
#include "props/CineraryCasketMoney.h"

void CineraryCasketAI::Init(const CharacterData& characterData, int newId, int newType) {
  Character::Init(characterData, newId, newType);
  m_RayPos = transform().Find("RayPos");
  isMove = false;
  isQueue = true;
  isGo = false;
  served_ = nullptr;
  cineraryCasket = nullptr;
  m_ProgressBarPos = transform().Find("ProgressBarPos");
  num = 0.0f;
  ringLive = false;
  progressBar = ProgressBar::Make(m_ProgressBarPos ? m_ProgressBarPos : &transform(), newId);
  engine::GameObject* tears = gameObject().FindChild("WaterVertical");
  m_Tears = tears ? tears->GetComponent<engine::ParticleSystem>() : nullptr;
  m_CineraryCasketPos = transform().Find("CineraryCasketPos");
  // Point 0 is skipped because CreateFamily has already placed the figure there.
  nextPoint = kWaiting;
}

void CineraryCasketAI::MyUpdate() {
  if (progressBar && ringLive) ringLive = progressBar->Step(isGo, num, cryingLength);
  if (isQueue) {
    const int layer = LayerAhead(m_RayPos, distance);
    // A negative layer lets the family walk and layer 6 halts it; any other layer leaves isMove as
    // it was. The ray also applies on the way to the hand-over, until isQueue is cleared there.
    if (layer < 0) {
      isMove = true;
      ToggleState(CharacterState::RUN);
    } else if (layer == kQueueLayer) {
      isMove = false;
      ToggleState(CharacterState::IDLE);
    }
  }
  if (isMove) AiMoveLogic();
}

engine::Vector3 CineraryCasketAI::PointAt(int i) const {
  const auto slot = static_cast<std::size_t>(i);
  // A missing or null point yields the figure's own position, so the distance is 0 and the point
  // counts as reached at once instead of stranding the family.
  const engine::Transform* point =
      slot < m_CineraryCasketAIPoint.size() ? m_CineraryCasketAIPoint[slot] : nullptr;
  return point ? point->Position() : transform().Position();
}

void CineraryCasketAI::AiMoveLogic() {
  const engine::Vector3 target = PointAt(nextPoint);
  nowDistance = engine::Vector3::Distance(transform().Position(), target);
  if (nowDistance > JudgeDistance) {
    TurnAndWalk(target, rotSpeed);
    return;
  }
  switch (nextPoint) {
    case kWaiting:
      ToggleState(CharacterState::IDLE);
      WaitForCarrier();
      break;
    case kHandOver:
      // isMove stays true during the mourning, so this case is reached again on later steps;
      // clearing isQueue makes the hand-over happen only once.
      if (!isQueue) break;
      isQueue = false;
      ToggleState(CharacterState::IDLE);
      WorshipState();
      break;
    case kExit:
      ToggleState(CharacterState::IDLE);
      CharacterDie();
      break;
    // Index 0, the spawn point, lands here and is sent on to the waiting spot.
    default: nextPoint = kWaiting; break;
  }
}

CineraryCasketCharacter* CineraryCasketAI::Carrier() const {
  const CharacterManager* figures = CharacterManager::Instance;
  if (!figures) return nullptr;
  for (CineraryCasketCharacter* carrier : figures->CineraryCasketCharacterList)
    if (carrier && carrier->id == index) return carrier;
  return nullptr;
}

void CineraryCasketAI::WaitForCarrier() {
  CineraryCasketCharacter* carrier = Carrier();
  if (!carrier) {
    LeaveUnserved();
    return;
  }
  // Tried again on each step spent at the waiting spot. Setting isPlay at once makes the next
  // family to ask, even in the same frame, keep waiting.
  if (carrier->isPlay || carrier->CineraryCasketStack.empty() || !carrier->isReception) return;
  carrier->isPlay = true;
  served_ = carrier;
  nextPoint = kHandOver;
  ToggleState(CharacterState::RUN);
}

// Frees the carrier it reserved and walks off to the exit: the queue behind it moves on.
void CineraryCasketAI::LeaveUnserved() {
  if (served_) served_->isPlay = false;
  served_ = nullptr;
  isQueue = false;
  isMove = true;
  nextPoint = kExit;
  ToggleState(CharacterState::RUN);
}

void CineraryCasketAI::WorshipState() {
  CineraryCasketCharacter* carrier = served_;
  CineraryCasket* urn = carrier ? carrier->RemoveCineraryCasket() : nullptr;
  if (!urn) {
    LeaveUnserved();
    return;
  }
  // A non-null urn implies a non-null carrier. Height is dropped so the figure stays upright, and
  // a zero direction is skipped because it gives no facing.
  engine::Vector3 look = carrier->transform().Position() - transform().Position();
  look.y = 0.0f;
  if (look.x != 0.0f || look.z != 0.0f)
    transform().SetRotation(engine::Quaternion::LookRotation(look));

  cineraryCasket = urn;
  engine::Transform& hands = m_CineraryCasketPos ? *m_CineraryCasketPos : transform();
  urn->transform().SetParent(&hands);
  if (TaskManager* tasks = TaskManager::Instance) tasks->Raise(TaskManager::Ashes);
  if (GameManager* gm = GameManager::Instance) gm->Statistics().FamilyServed();
  urn->FlyToTheTarget(hands.Position(), kUrnFlightSeconds, [this] {
    if (m_Tears) m_Tears->Play();
    SetAnimatorBool("IsWorship", true);
    SetAnimatorBool("EmbraceIdle", true);
    isGo = true;
    cryingLength = CryingLength();
    ringLive = true;
    // The tween serves purely as a timer, hence the empty setter. Tying it to the game object lets
    // CharacterDie cancel it.
    engine::Engine::Current()
        .Tweens()
        .IntValue(0, 1, cryingLength, [](int) {})
        .SetEase(engine::Ease::Linear)
        .SetTarget(&gameObject())
        .OnComplete([this] { EndMourning(); });
  });
}

void CineraryCasketAI::EndMourning() {
  if (m_Tears) m_Tears->Stop();
  if (served_) served_->isPlay = false;
  served_ = nullptr;
  SetAnimatorBool("EmbraceIdle", false);
  SetAnimatorBool("Embrace", true);
  // isMove is still true from the arrival, so changing the target is enough to resume walking.
  nextPoint = kExit;
  ToggleState(CharacterState::RUN);
  isGo = false;
  if (progressBar) {
    progressBar->SetProgressBar(2.0f, 0.0f);
    progressBar->MyReset();
    progressBar = nullptr;
  }
  if (GameManager* gm = GameManager::Instance; gm && gm->cineraryCasketMoney)
    gm->cineraryCasketMoney->RefreshMoney(kPilesLeft, transform().Position());
}

void CineraryCasketAI::RunState() {
  SetAnimatorBool(cineraryCasket ? "Embrace" : "Run", true);
  m_State = CharacterState::RUN;
}

void CineraryCasketAI::CharacterDie() {
  if (CharacterManager* figures = CharacterManager::Instance) {
    // Erasing shifts later families down one index while TickUrnFamilies is looping, so the next
    // one misses this frame's step.
    auto& list = index != 0 ? figures->NewCineraryCasketAIList : figures->CineraryCasketAIList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  if (served_) served_->isPlay = false;
  served_ = nullptr;
  if (cineraryCasket) cineraryCasket->MyReset();
  cineraryCasket = nullptr;
  if (progressBar) progressBar->MyReset();
  progressBar = nullptr;
  // Stops a pending mourning timer from calling EndMourning on a figure already returned to the
  // pool.
  engine::Engine::Current().Tweens().KillTarget(gameObject(), false);
  ReturnToPool();
}

float CineraryCasketAI::CryingLength() const { return Tools::GetClipLength(m_Animator, "Crying"); }
