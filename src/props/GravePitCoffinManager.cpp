#include "props/GravePitCoffinManager.h"

#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "props/GravePit.h"

void GravePitCoffinManager::Reflect(engine::FieldVisitor& v) {
  v("pos_Transform", pos_Transform);
  v("max_Obj", max_Obj);
  v("max_Prop", max_Prop);
  v("m_Count", m_Count);
}

void GravePitCoffinManager::MyUpdate() {
  if (max_Prop) max_Prop->SetActive(CoffinStack.empty());
}

void GravePitCoffinManager::OnTriggerEnter(engine::Collider& other) { FeelEntry(other, HasRoom()); }

void GravePitCoffinManager::OnTriggerStay(engine::Collider& other) {
  auto* character = other.gameObject().GetComponent<Character>();
  if (!character || !HasRoom()) return;
  if (character->type == Character::kPlayer) {
    auto* player = dynamic_cast<PlayerCharacter*>(character);
    if (player && !player->CoffinStack.empty()) AddCoffin(player->CoffinStack, *player, false);
  } else if (character->type == Character::kStaff) {
    if (std::vector<Coffin*>* load = StaffLoadForThisQueue(*character); load && !load->empty())
      AddCoffin(*load, *character, true);
  }
}

// A queue takes coffins only from the worker whose target pit it belongs to.
std::vector<Coffin*>* GravePitCoffinManager::StaffLoadForThisQueue(Character& figure) {
  auto* staff = dynamic_cast<StaffCharacter*>(&figure);
  if (!staff || !staff->targetGravePit || staff->targetGravePit->m_GravePitCoffinManager != this)
    return nullptr;
  return &staff->CoffinStack;
}

engine::Vector3 GravePitCoffinManager::Slot(int k) const {
  if (m_Count == kTwoColumnCount) return TwoColumnSlot(k);
  const engine::Vector3 anchor = pos_Transform ? pos_Transform->Position() : transform().Position();
  return anchor + engine::Vector3{0.0f, kLayerHeight * static_cast<float>(k), 0.0f};
}

void GravePitCoffinManager::AddCoffin(std::vector<Coffin*>& carried, Character& character,
                                      bool isAi) {
  LayTop(carried, character, isAi, Slot(static_cast<int>(CoffinStack.size())), m_Count);
}
