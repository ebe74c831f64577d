// Probe: game code that includes an SDK stand-in.
#include "platform/sdk/StandIn.h"
