#pragma once
// The mourner. Its behaviour arrives with its own figures; until then the character manager
// makes none (CharacterManager::CreateWorshipAICharacter finds no figure to attach and returns).
#include "characters/Character.h"

class WorshipAICharacter : public Character {};
