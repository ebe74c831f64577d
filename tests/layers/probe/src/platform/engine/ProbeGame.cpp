// Probe: engine code that reaches into the game.
#include "core/Clean.h"
#include "platform/engine/Clean.h"
