#pragma once
// The urn carrier. Its behaviour arrives with its own figures; until then the character manager
// makes none (CharacterManager::CreateCineraryCasketCharacter finds no figure to attach and
// returns).
#include "characters/Character.h"

class CineraryCasketCharacter : public Character {};
