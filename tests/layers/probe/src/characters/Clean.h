#pragma once
// Probe: game code beside the other probes.
#include "platform/engine/Clean.h"
