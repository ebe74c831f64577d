#include "props/IncineratorCoffinManager.h"

#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "props/CoffinQueueDrop.h"

void IncineratorCoffinManager::Reflect(engine::FieldVisitor& v) {
  v("pos_Transform", pos_Transform);
  v("max_Obj", max_Obj);
}

void IncineratorCoffinManager::OnTriggerEnter(engine::Collider& other) {
  auto* player = other.gameObject().GetComponent<PlayerCharacter>();
  if (!player || player->type != Character::kPlayer) return;
  if (!player->CoffinStack.empty() && HasRoom()) engine::Handheld::Vibrate();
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
  return &staff->CoffinStack;
}

bool IncineratorCoffinManager::TakeOneFrom(std::vector<Coffin*>& carried, Character& character,
                                           bool isAi) {
  if (carried.empty() || !HasRoom()) return false;
  AddCoffin(carried, character, isAi);
  return true;
}

engine::Vector3 IncineratorCoffinManager::Slot(int k) const {
  const engine::Vector3 anchor = pos_Transform ? pos_Transform->Position() : transform().Position();
  return CoffinQueueDrop::TwoColumnSlot(anchor, k);
}

void IncineratorCoffinManager::AddCoffin(std::vector<Coffin*>& carried, Character& character,
                                         bool isAi) {
  const engine::Vector3 slot = Slot(static_cast<int>(CoffinStack.size()));
  engine::Transform& anchor = pos_Transform ? *pos_Transform : transform();
  if (!CoffinQueueDrop::LayTop(carried, character, isAi, anchor, CoffinStack, slot)) return;
  if (!HasRoom()) {
    isMax = true;
    if (max_Obj) max_Obj->SetActive(true);
  }
}

Coffin* IncineratorCoffinManager::GetCoffin() {
  if (CoffinStack.empty()) return nullptr;
  isMax = false;
  if (max_Obj) max_Obj->SetActive(false);
  Coffin* top = CoffinStack.back();
  CoffinStack.pop_back();
  return top;
}
