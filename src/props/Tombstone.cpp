/*
 * Runs one burial as a chain of callbacks. The end of MoveToTarget's drop draws a number and calls
 * mourners; their contacts lead to CompleteTheCall, and PlayWorship counts them down until the
 * pay-out is scheduled. UnloadingCompleted then pays the pit and ends in MyReset. When nobody
 * waits, WaitForMourners repeats the call until its time limit. Init must set id before the drop,
 * because the route, the VIP status and the pit are all looked up by it.
 */
#include "props/Tombstone.h"

#include <algorithm>

#include "characters/CharacterManager.h"
#include "characters/PathDefine.h"
#include "characters/WorshipAICharacter.h"
#include "core/AssetsPool.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "economy/TaskManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TweenEngine.h"
#include "props/GravePit.h"

void Tombstone::Reflect(engine::FieldVisitor& v) { v("WorshipPos", WorshipPos); }

// Checks only the number of spots; a null entry is covered by the fallback in CompleteTheCall.
void Tombstone::CheckFields(std::vector<std::string>& problems) const {
  if (WorshipPos.size() < static_cast<std::size_t>(kMaxMourners))
    problems.push_back("WorshipPos: a tombstone needs three worship spots");
}

// Invoke finds these operations by name, so the strings here and in the Invoke calls must agree.
void Tombstone::Awake() {
  DefineOperation("UnloadingCompleted", [this] { UnloadingCompleted(); });
  DefineOperation("WaitForMourners", [this] { WaitForMourners(); });
}

void Tombstone::MoveToTarget(engine::Transform* endPos, float movingTime) {
  // The object is pooled, so what its previous burial left behind is cleared first.
  index = 0;
  waited_ = 0.0f;
  WorshipAICharacterList.clear();
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  tweens.Rotate(transform(), endPos->Rotation(), movingTime).SetEase(engine::Ease::OutBack);
  tweens.Move(transform(), endPos->Position(), movingTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] {
        // Draws 0, 1 or 2, the number of mourners minus one; CallMourners adds the one back.
        index = engine::Random::Range(0, kMaxMourners);
        CallMourners();
      });
}

// Taking none leaves index as drawn, so a retry wants the same number.
void Tombstone::CallMourners() {
  CharacterManager* figures = CharacterManager::Instance;
  const int wanted = index + 1;
  int taken = 0;
  // Without a route to this plot a called mourner could never arrive: call none.
  if (!HasWorshipRoute()) figures = nullptr;
  while (figures && taken < wanted && !figures->WorshipAICharacterQueue.empty()) {
    WorshipAICharacter* mourner = figures->WorshipAICharacterQueue.front();
    figures->WorshipAICharacterQueue.pop_front();
    mourner->isQueue = false;
    mourner->isMove = true;
    // Picks the mourner's worship spot later, in CompleteTheCall.
    mourner->NewIndex = taken;
    mourner->m_CharacterData.moveSpeed += GravePit::IsVip(id) ? -1.0f : 1.0f;
    mourner->ChoosePathAndMove(id);
    ++taken;
  }
  if (taken == 0) {
    Invoke("WaitForMourners", kMournerRetrySeconds);
    return;
  }
  // Expects only those taken: drawn 2 with one mourner waiting gives index 0, so the first
  // PlayWorship already starts the mourning.
  index = taken - 1;
  CountReception();
}

// The order of the tests matters: the range is checked before the list is indexed, and the entry
// for null before its points are read.
bool Tombstone::HasWorshipRoute() const {
  const PathManager* paths = PathManager::Instance;
  const std::size_t slot = static_cast<std::size_t>(id);
  return paths && id >= 0 && slot < paths->WorshipPanthList.size() &&
         paths->WorshipPanthList[slot] && !paths->WorshipPanthList[slot]->pathPoints.empty();
}

// The 19th retry brings the wait to 9.5 s and still calls; the 20th reaches 10 s, counts the
// reception and schedules the pay-out.
void Tombstone::WaitForMourners() {
  waited_ += kMournerRetrySeconds;
  if (waited_ < kMournerWaitLimit) {
    CallMourners();
    return;
  }
  CountReception();
  Invoke("UnloadingCompleted", kPayOutDelay);
}

// A group of mourners sent out is one reception for the missions.
void Tombstone::CountReception() {
  if (TaskManager::Instance) TaskManager::Instance->Raise(TaskManager::Reception);
}

// The ID test ignores mourners bound for other plots, and isWorship keeps one who touches the
// volume again from being listed twice.
void Tombstone::OnTriggerEnter(engine::Collider& other) {
  auto* mourner = other.gameObject().GetComponent<WorshipAICharacter>();
  if (!mourner || mourner->type != Character::kPathWalker) return;
  if (!mourner->isWorship && mourner->tombstoneID == id) CompleteTheCall(*mourner);
}

void Tombstone::CompleteTheCall(WorshipAICharacter& character) {
  character.isMove = false;
  const std::size_t spot = static_cast<std::size_t>(character.NewIndex);
  character.nextPoint = spot < WorshipPos.size() && WorshipPos[spot] ? WorshipPos[spot]->Position()
                                                                     : transform().Position();
  character.tombstone = this;
  character.isWorship = true;
  WorshipAICharacterList.push_back(&character);
}

// Compares the value from before the decrement. With two mourners index is 1: the first call
// leaves 0, the second reads 0 and starts the mourning. Index is then -1, so further calls do
// nothing until the next drop.
void Tombstone::PlayWorship() {
  const int read = index;
  index -= 1;
  if (read != 0) return;
  for (WorshipAICharacter* mourner : WorshipAICharacterList) mourner->PlayerWorship();
  WorshipAICharacterList.clear();
  Invoke("UnloadingCompleted", kPayOutDelay);
}

// A bonus of 1.5 gives 9 piles, or 13 with the coffin buff (13.5 truncated); for a VIP it gives
// 15, or 22.
int Tombstone::PilesFor(float goldBonus, bool vip, bool coffinBuff) {
  float n = goldBonus * (vip ? kVipPiles : kOrdinaryPiles) / 10.0f;
  if (coffinBuff) n = n * kCoffinBuffFactor;
  return static_cast<int>(n);
}

void Tombstone::UnloadingCompleted() {
  GameManager* gm = GameManager::Instance;
  if (gm) gm->Statistics().Burial();
  if (gm && gm->DataManager) {
    // The income level and the coffin buff are read at pay-out time, so a change during the
    // mourning counts.
    const float bonus =
        gm->DataManager->PlayerRow(gm->Record().bossOffice.playerGoldLv, "player income").goldBonus;
    if (GravePit** pit = gm->GravePitDictionary.Find(id))
      (*pit)->RefreshMoney(PilesFor(bonus, GravePit::IsVip(id), gm->isCoffinBuff));
  }
  // Runs even when no manager or pit was found, so the stone still leaves the plot.
  MyReset();
}

// Pending invokes, the mourner list and the tweens are dropped before the object is handed to the
// pool, so that they cannot act on its next burial.
void Tombstone::MyReset() {
  GameManager* gm = GameManager::Instance;
  if (gm)
    if (GravePit** pit = gm->GravePitDictionary.Find(id)) (*pit)->isBury = false;
  CancelInvoke();
  WorshipAICharacterList.clear();
  engine::Engine::Current().Tweens().KillTarget(gameObject(), false);
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}
