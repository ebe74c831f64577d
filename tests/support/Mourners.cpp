/*
 * Cancels the pending spawn call, then empties the waiting queue, taking each mourner off before
 * telling it to die.
 */
#include "support/Mourners.h"

#include "characters/CharacterManager.h"
#include "characters/WorshipAICharacter.h"

namespace testing_support {

void ClearMourners() {
  CharacterManager& figures = *CharacterManager::Instance;
  figures.CancelInvoke("CreateWorshipAICharacter");
  while (!figures.WorshipAICharacterQueue.empty()) {
    WorshipAICharacter* mourner = figures.WorshipAICharacterQueue.front();
    figures.WorshipAICharacterQueue.pop_front();
    mourner->CharacterDie();
  }
}

}  // namespace testing_support
