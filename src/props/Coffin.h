#pragma once
// The Coffin prop. Its flights arrive with the funeral chain; until then carriers hold coffins
// as plain pooled props (see PlayerCharacter::AddCoffin).
#include "props/PropsBase.h"

class Coffin : public PropsBase {};
