#pragma once
// The urn family. Its behaviour arrives with its own figures; until then the character manager
// makes none (CharacterManager::CreateCineraryCasketAI finds no figure to attach and returns).
#include "characters/Character.h"

class CineraryCasketAI : public Character {};
