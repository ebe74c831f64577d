// Probe: game code that climbs out of its folder into a backend.
#include "../platform/backend/Store.h"
