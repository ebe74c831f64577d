#pragma once
// The Incinerator prop. Its behaviour arrives with the funeral chain; until then the game manager's
// tick runs the base hooks.
#include "props/PropsBase.h"

class Incinerator : public PropsBase {};
