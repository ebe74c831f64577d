#pragma once
// Probe: what window code may include.
#include <SDL.h>

#include "platform/backend/Store.h"
#include "platform/engine/Clean.h"
