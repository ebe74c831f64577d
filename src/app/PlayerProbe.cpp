/*
 * Looks the player up through the CharacterManager instance, giving nullptr without one.
 */
#include "app/PlayerProbe.h"

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"

namespace app {

PlayerCharacter* FindPlayer() {
  return CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
}

}  // namespace app
