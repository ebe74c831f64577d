/*
 * Takes coffins from creation to a carrier's stack. CreateCoffin starts a ride whose end calls
 * LayOnPile, which either stacks the coffin or discards it through Overflow. Trigger calls then
 * lead to HandOver, which pops coffins for the player or for a worker assigned to this belt.
 * Overflow and ReopenIfRoom remove and restore the belt's id in the shared GameManager::randomNum
 * and switch the marker with it, so the two have to change together.
 */
#include "props/CoffinController.h"

#include <algorithm>

#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Quaternion.h"
#include "props/Coffin.h"
#include "props/ConveyorBelt.h"

void CoffinController::Init(int newId) { id = newId; }

// --- the belt's coffins
// ----------------------------------------------------------------------

void CoffinController::CreateCoffin(engine::Transform* singularPoint, engine::Transform* endPos,
                                    engine::Transform* coffinPos, float movingTime) {
  if (!singularPoint || !endPos || !coffinPos) return;
  const GameManager* gm = GameManager::Instance;
  // Read once at creation, so a boost that starts or ends later does not change coffins already
  // riding.
  const bool boosted = gm && gm->isCoffinBuff;
  Coffin* coffin = GameFactory::Instance().CreateProps<Coffin>(boosted ? "VIPCoffin" : "Coffin");
  if (!coffin) {
    engine::Engine::Current().Log().Write("warning: the coffin template has no Coffin behaviour");
    return;
  }
  // Kept for LayOnPile and PileSlot, which need it after this call has returned.
  coffinPos_ = coffinPos;
  engine::Transform& t = coffin->transform();
  t.SetLocalScale(engine::Vector3::One());
  t.SetRotation(singularPoint->Rotation());
  t.SetPosition(singularPoint->Position());
  // Room is tested on arrival, because the pile can fill or empty during the ride. The callback
  // holds plain pointers, so both this pile and the coffin have to outlive the ride.
  coffin->MoveToTarget(endPos->Position(), movingTime, [this, coffin] { LayOnPile(*coffin); });
}

// Slots 0 to 7 climb the first column and 8 to 15 the second: k = 10 is level 2, so 1 m above
// m_CoffinPos1. Without a foot point the column rises from this object's own position.
engine::Vector3 CoffinController::PileSlot(int k) const {
  const bool second = k >= kColumnHeight;
  const engine::Transform* foot =
      second ? (conveyorBelt ? conveyorBelt->m_CoffinPos1 : nullptr)
             : (coffinPos_ ? coffinPos_ : (conveyorBelt ? conveyorBelt->m_CoffinPos : nullptr));
  const int level = second ? k - kColumnHeight : k;
  const engine::Vector3 base = foot ? foot->Position() : transform().Position();
  return base + engine::Vector3{0.0f, Coffin::kStackStep * static_cast<float>(level), 0.0f};
}

void CoffinController::LayOnPile(Coffin& coffin) {
  // The count before the push is also the index of the next free slot, so 15 still fits and 16
  // overflows.
  const int k = static_cast<int>(CoffinStack.size());
  if (k >= kCapacity) {
    Overflow(coffin);
    return;
  }
  engine::Transform* foot =
      k >= kColumnHeight ? (conveyorBelt ? conveyorBelt->m_CoffinPos1 : nullptr) : coffinPos_;
  coffin.transform().SetParent(foot);
  coffin.FlyToTheTarget(PileSlot(k), [] {});
  // On the pile at once, before the drop ends.
  CoffinStack.push_back(&coffin);
}

// The pile is full: this coffin (and the corpse it came from) is lost, and
// porters stop choosing the belt.
void CoffinController::Overflow(Coffin& coffin) {
  if (max_Obj) max_Obj->SetActive(true);
  // Removes every entry equal to id and does nothing when there is none, so further overflows
  // leave the list as it is.
  if (GameManager* gm = GameManager::Instance) std::erase(gm->randomNum, id);
  // The ride has ended and no drop was started, so there is no flight of this pile's making left
  // to stop.
  coffin.MyReset();
}

// --- carriers
// --------------------------------------------------------------------------------

void CoffinController::OnTriggerEnter(engine::Collider& other) {
  // Entering gives only the vibration; the coffins change hands in OnTriggerStay, which tests room
  // and stock again.
  auto* figure = other.gameObject().GetComponent<Character>();
  if (figure && figure->type == Character::kPlayer && figure->m_CharacterData.loadNum >= 1 &&
      !CoffinStack.empty())
    engine::Handheld::Vibrate();
}

void CoffinController::OnTriggerStay(engine::Collider& other) {
  auto* figure = other.gameObject().GetComponent<Character>();
  if (!figure || figure->type == Character::kPathWalker) return;
  // Tested on every call, so a carrier who waits here with free slots also gets coffins that
  // arrive later.
  if (figure->m_CharacterData.loadNum <= 0 || CoffinStack.empty()) return;
  if (figure->type == Character::kPlayer) {
    // The type field and the C++ class are checked separately; if they disagree, nothing is handed
    // over.
    if (auto* player = dynamic_cast<PlayerCharacter*>(figure)) AddCoffin(*player);
  } else if (figure->type == Character::kStaff) {
    auto* staff = dynamic_cast<StaffCharacter*>(figure);
    if (staff && IsTargetOf(*staff)) AddAICoffin(*staff);
  }
}

// Holds the steps common to player and staff; receive is the one part that differs.
template <class Receive>
void CoffinController::HandOver(Character& carrier, Receive receive) {
  // Fixed before the loop, which shrinks the pile and may change loadNum. Five free slots and
  // three coffins give 3, with times of 0.1, 0.2 and 0.3 s.
  const int n = std::min(carrier.m_CharacterData.loadNum, static_cast<int>(CoffinStack.size()));
  for (int i = 1; i <= n; ++i) {
    carrier.EquipmentProps();
    Coffin* coffin = CoffinStack.back();
    CoffinStack.pop_back();
    // LayOnPile stacks a coffin before its drop ends, so it may still be falling. Without this the
    // drop would pull against the flight to the carrier.
    coffin->StopTransform();
    coffin->transform().SetRotation(engine::Quaternion::Identity());
    receive(*coffin, kHandOverStep * static_cast<float>(i));
  }
  ReopenIfRoom();
}

void CoffinController::AddCoffin(PlayerCharacter& character) {
  HandOver(character,
           [&character](Coffin& coffin, float time) { character.AddCoffin(&coffin, time); });
  // The first game's first pick-up restarts the hearse timer.
  GameManager* gm = GameManager::Instance;
  if (gm && gm->M_GameData().oneGame && id == 0 && gm->sceneType == SceneType::ONE)
    gm->UpdateCreateHearseTime();
}

void CoffinController::AddAICoffin(StaffCharacter& character) {
  HandOver(character, [this, &character](Coffin& coffin, float time) {
    GiveToStaff(character, coffin, time);
  });
}

// Taking coffins from a full pile makes the belt a destination again.
void CoffinController::ReopenIfRoom() {
  GameManager* gm = GameManager::Instance;
  // Passes with 15 coffins or fewer, so a pile that is still full stays closed.
  if (!gm || CoffinStack.size() > kCapacity - 1) return;
  // An id already listed is not added again, so pick-ups from a pile that never overflowed create
  // no duplicates and leave the marker alone.
  if (std::find(gm->randomNum.begin(), gm->randomNum.end(), id) != gm->randomNum.end()) return;
  if (max_Obj) max_Obj->SetActive(false);
  gm->randomNum.push_back(id);
}

bool CoffinController::IsTargetOf(const StaffCharacter& staff) const {
  // Without the null test, a pile with no belt would match a worker with no target.
  return conveyorBelt && staff.targetConveyorBelt == conveyorBelt;
}

void CoffinController::GiveToStaff(StaffCharacter& staff, Coffin& coffin, float time) {
  staff.AddCoffin(&coffin, time);
}

void CoffinController::Reflect(engine::FieldVisitor& v) {
  v("conveyorBelt", conveyorBelt);
  v("max_Obj", max_Obj);
}
