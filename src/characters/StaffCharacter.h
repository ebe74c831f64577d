#pragma once
// The hired staff worker. Its behaviour arrives with its own figures; until then the character manager
// makes none (CharacterManager::CreateStaffCharacter finds no figure to attach and returns).
#include "characters/Character.h"

class StaffCharacter : public Character {};
