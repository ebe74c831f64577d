// Probe: engine code that reaches into the game.
#include "platform/engine/Clean.h"
#include "core/Clean.h"
