/*
 * Works out landing slots and hands a coffin from one stack to another. Both stacks change at
 * once, while the flight and the sound after it take time, so the counts are already final during
 * the drop.
 */
#include "props/CoffinQueueDrop.h"

#include "characters/PlayerCharacter.h"
#include "core/Tools.h"
#include "platform/engine/Transform.h"
#include "props/Coffin.h"
#include "props/CoffinFlight.h"
#include "services/AudioManager.h"

engine::Vector3 CoffinQueueDrop::TwoColumnSlot(engine::Vector3 anchor, int k) {
  // Integer division picks the layer and the remainder the column: k = 5 gives 1.0 m up and 0.8 m
  // towards -z.
  return anchor + engine::Vector3{0.0f, kLayerHeight * static_cast<float>(k / 2),
                                  -kColumnSpacing * static_cast<float>(k % 2)};
}

Coffin* CoffinQueueDrop::LayTop(std::vector<Coffin*>& carried, Character& character, bool isAi,
                                engine::Transform& anchor, std::vector<Coffin*>& queue,
                                engine::Vector3 slot) {
  if (carried.empty()) return nullptr;
  Coffin* coffin = carried.back();
  carried.pop_back();
  character.UninstallProps();
  coffin->transform().SetParent(&anchor);
  queue.push_back(coffin);

  PlayerCharacter* player = isAi ? nullptr : dynamic_cast<PlayerCharacter*>(&character);
  CoffinFlight::Drop(*coffin, slot, [player] {
    if (!player) return;
    // The stack is read at landing, not at the hand-over: three coffins left mean a 0.3 s wait.
    const float wait = static_cast<float>(player->CoffinStack.size()) * kBearSoundStep;
    Tools::SetTiming(wait, [] {
      if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound("Bear1");
    });
  });
  return coffin;
}
