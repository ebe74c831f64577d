/*
 * Moves coffins one at a time from a carrier's stack onto this pit's stack and hands them back
 * from the same end. The trigger callbacks decide who may unload, AddCoffin places the coffin and
 * starts its drop, and GetCoffin releases the newest one. The stack's size picks the landing slot,
 * decides whether there is room and drives both markers.
 */
#include "props/GravePitCoffinManager.h"

#include "characters/PlayerCharacter.h"
#include "characters/StaffCharacter.h"
#include "core/Tools.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "props/Coffin.h"
#include "props/CoffinFlight.h"
#include "props/GravePit.h"
#include "services/AudioManager.h"

void GravePitCoffinManager::Reflect(engine::FieldVisitor& v) {
  v("pos_Transform", pos_Transform);
  v("max_Obj", max_Obj);
  v("max_Prop", max_Prop);
  v("m_Count", m_Count);
}

void GravePitCoffinManager::MyUpdate() {
  if (max_Prop) max_Prop->SetActive(CoffinStack.empty());
}

void GravePitCoffinManager::OnTriggerEnter(engine::Collider& other) {
  auto* player = other.gameObject().GetComponent<PlayerCharacter>();
  if (!player || player->type != Character::kPlayer) return;
  if (!player->CoffinStack.empty() && HasRoom()) engine::Handheld::Vibrate();
}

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
  // A worker crossing this volume on the way to another pit keeps its load.
  if (!staff || !staff->targetGravePit || staff->targetGravePit->m_GravePitCoffinManager != this)
    return nullptr;
  return &staff->CoffinStack;
}

// The offsets are added along the world axes, so turning the anchor does not turn the pile. With
// m_Count 16, k = 5 gives layer 5 / 2 = 2 and column 5 % 2 = 1: two layer heights up and one
// column spacing toward negative z.
engine::Vector3 GravePitCoffinManager::Slot(int k) const {
  const engine::Vector3 anchor = pos_Transform ? pos_Transform->Position() : transform().Position();
  if (m_Count == kTwoColumnCount)
    return anchor + engine::Vector3{0.0f, kLayerHeight * static_cast<float>(k / 2),
                                    -kColumnSpacing * static_cast<float>(k % 2)};
  return anchor + engine::Vector3{0.0f, kLayerHeight * static_cast<float>(k), 0.0f};
}

void GravePitCoffinManager::AddCoffin(std::vector<Coffin*>& carried, Character& character,
                                      bool isAi) {
  if (carried.empty()) return;
  Coffin* coffin = carried.back();
  carried.pop_back();
  character.UninstallProps();

  coffin->transform().SetParent(pos_Transform ? pos_Transform : &transform());
  // Taken before the push, while the size counts only the coffins underneath.
  const engine::Vector3 slot = Slot(static_cast<int>(CoffinStack.size()));
  CoffinStack.push_back(coffin);
  if (!HasRoom()) {
    isMax = true;
    if (max_Obj) max_Obj->SetActive(true);
  }

  PlayerCharacter* player = isAi ? nullptr : dynamic_cast<PlayerCharacter*>(&character);
  // The player's remaining load is read when the callback runs: with 3 coffins still carried, the
  // sound waits 3 steps. For staff, player is null and no sound is timed.
  CoffinFlight::Drop(*coffin, slot, [player] {
    if (!player) return;
    const float wait = static_cast<float>(player->CoffinStack.size()) * kBearSoundStep;
    Tools::SetTiming(wait, [] {
      if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound("Bear1");
    });
  });
}

Coffin* GravePitCoffinManager::GetCoffin() {
  if (CoffinStack.empty()) return nullptr;
  // Taking one away makes room, so the full marker goes off without a count.
  isMax = false;
  if (max_Obj) max_Obj->SetActive(false);
  Coffin* top = CoffinStack.back();
  CoffinStack.pop_back();
  return top;
}
