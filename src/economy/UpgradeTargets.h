#pragma once
// The live figures the office upgrades change.
#include <vector>

class PlayerCharacter;
class StaffCharacter;

// The player, or null before it is made.
PlayerCharacter* ThePlayer();
// The hired workers, in hiring order (empty without a character manager).
const std::vector<StaffCharacter*>& Workers();
