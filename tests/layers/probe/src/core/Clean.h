#pragma once
// Probe: what game code may include.
#include <map>
#include <sanitizer/asan_interface.h>

#include "Clean.h"
#include "characters/Clean.h"
#include "platform/engine/Clean.h"
