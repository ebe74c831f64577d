// Probe: game code that includes a backend.
#include "core/Clean.h"
#include "platform/backend/Store.h"
