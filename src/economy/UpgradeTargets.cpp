/*
 * Both lookups go through CharacterManager afresh at each call; without one, Workers returns a
 * shared empty list.
 */
#include "economy/UpgradeTargets.h"

#include "characters/CharacterManager.h"

PlayerCharacter* ThePlayer() {
  return CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
}

const std::vector<StaffCharacter*>& Workers() {
  static const std::vector<StaffCharacter*> kNone;
  return CharacterManager::Instance ? CharacterManager::Instance->StaffCharacterList : kNone;
}
