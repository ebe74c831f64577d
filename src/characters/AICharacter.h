#pragma once
// The hearse porter. Its behaviour arrives with its own figures; until then the character manager
// makes none (CharacterManager::CreateAICharacter finds no figure to attach and returns).
#include "characters/Character.h"

class AICharacter : public Character {};
