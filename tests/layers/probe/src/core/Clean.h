#pragma once
// Probe: what game code may include.
#include <sanitizer/asan_interface.h>
#include <map>

#include "Clean.h"
#include "characters/Clean.h"
#include "platform/engine/Clean.h"
