#pragma once
// Probe: what backend code may include.
#include <sqlite3.h>

#include "platform/engine/Clean.h"
#include "platform/sdk/StandIn.h"
