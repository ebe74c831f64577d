/*
 * Holds laid coffins in a stack filled from a carrier's own stack. LayTop moves one coffin per
 * call and marks the queue full at the capacity it is given; GetCoffin takes the latest one and
 * clears the mark. LayTop does not refuse a coffin when full, so its caller has to check for room
 * and choose the slot beforehand.
 */
#include "props/CoffinQueue.h"

#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Transform.h"
#include "props/Coffin.h"
#include "props/CoffinFlight.h"
#include "services/AudioManager.h"

Coffin* CoffinQueue::GetCoffin() {
  if (CoffinStack.empty()) return nullptr;
  // One coffin fewer than full is no longer full, so the mark is cleared without counting.
  isMax = false;
  if (max_Obj) max_Obj->SetActive(false);
  Coffin* top = CoffinStack.back();
  CoffinStack.pop_back();
  return top;
}

// Even k lie at the anchor's z, odd k one column spacing towards negative z, and each pair shares
// a layer: k = 5 is layer 2, second column.
engine::Vector3 CoffinQueue::TwoColumnSlot(int k) const {
  const engine::Vector3 anchor = pos_Transform ? pos_Transform->Position() : transform().Position();
  return anchor + engine::Vector3{0.0f, kLayerHeight * static_cast<float>(k / 2),
                                  -kColumnSpacing * static_cast<float>(k % 2)};
}

bool CoffinQueue::LayTop(std::vector<Coffin*>& carried, Character& character, bool isAi,
                         engine::Vector3 slot, int capacity) {
  if (carried.empty()) return false;
  Coffin* coffin = carried.back();
  carried.pop_back();
  character.UninstallProps();
  coffin->transform().SetParent(pos_Transform ? pos_Transform : &transform());
  // Stacked before the drop starts, so the count and the full mark include a coffin still in the
  // air, and GetCoffin may return one.
  CoffinStack.push_back(coffin);
  if (GameManager* gm = GameManager::Instance) gm->Statistics().CoffinLaid();
  if (static_cast<int>(CoffinStack.size()) >= capacity) {
    isMax = true;
    if (max_Obj) max_Obj->SetActive(true);
  }

  // Null for an AI carrier, whose landings then make no sound. The callback uses the pointer when
  // the drop ends, so the player has to exist until then.
  PlayerCharacter* player = isAi ? nullptr : dynamic_cast<PlayerCharacter*>(&character);
  CoffinFlight::Drop(*coffin, slot, [player] {
    if (!player) return;
    // Read on landing, not at the start of the drop: with 3 coffins still carried, the sound waits
    // three steps.
    const float wait = static_cast<float>(player->CoffinStack.size()) * kBearSoundStep;
    Tools::SetTiming(wait, [] {
      if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound("Bear1");
    });
  });
  return true;
}

void CoffinQueue::FeelEntry(engine::Collider& other, bool room) {
  auto* player = other.gameObject().GetComponent<PlayerCharacter>();
  if (!player || player->type != Character::kPlayer) return;
  // Vibrates only when a coffin can be laid: the player carries one and the caller reports room.
  if (!player->CoffinStack.empty() && room) engine::Handheld::Vibrate();
}
