#pragma once
// Probe: game code that includes the program.
#include "app/Clean.h"
