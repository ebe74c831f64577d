#pragma once
// The player's figure as the scenario runner and the state dump see it.
class PlayerCharacter;

namespace app {

// The player of the running scene (CharacterManager.CharacterDictionary[0]), or nullptr
// before it exists.
PlayerCharacter* FindPlayer();

}  // namespace app
