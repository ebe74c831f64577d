/*
 * Takes coffins from the player or from a worker assigned to this queue, one per trigger step.
 * Both kinds of carrier go through TakeOneFrom, which checks the load and the room before
 * AddCoffin lays the coffin, so AddCoffin does not check either again.
 */
#include "props/IncineratorCoffinManager.h"

#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

void IncineratorCoffinManager::Reflect(engine::FieldVisitor& v) {
  v("pos_Transform", pos_Transform);
  v("max_Obj", max_Obj);
}

void IncineratorCoffinManager::OnTriggerEnter(engine::Collider& other) {
  FeelEntry(other, HasRoom());
}

void IncineratorCoffinManager::OnTriggerStay(engine::Collider& other) {
  auto* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  if (character->type == Character::kPlayer) {
    if (auto* player = dynamic_cast<PlayerCharacter*>(character))
      TakeOneFrom(player->CoffinStack, *player, false);
  } else if (character->type == Character::kStaff) {
    if (std::vector<Coffin*>* load = StaffLoadForThisQueue(*character))
      TakeOneFrom(*load, *character, true);
  }
}

// A queue takes coffins only from the worker whose target queue it is.
std::vector<Coffin*>* IncineratorCoffinManager::StaffLoadForThisQueue(Character& figure) {
  auto* staff = dynamic_cast<StaffCharacter*>(&figure);
  if (!staff || staff->m_IncineratorCoffinManager != this) return nullptr;
  // Hands out the worker's own stack, not a copy, so a coffin laid here leaves the worker's load.
  return &staff->CoffinStack;
}

bool IncineratorCoffinManager::TakeOneFrom(std::vector<Coffin*>& carried, Character& character,
                                           bool isAi) {
  if (carried.empty() || !HasRoom()) return false;
  AddCoffin(carried, character, isAi);
  return true;
}

void IncineratorCoffinManager::AddCoffin(std::vector<Coffin*>& carried, Character& character,
                                         bool isAi) {
  // The slot is worked out before the coffin joins the stack: the first coffin gets slot 0, and
  // the one laid on 15 others gets slot 15.
  LayTop(carried, character, isAi, Slot(static_cast<int>(CoffinStack.size())), kCapacity);
}
