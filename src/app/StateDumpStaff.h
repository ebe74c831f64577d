#pragma once
// The staff's and offices' part of the state dump (see StateDump.h).
#include "platform/engine/Json.h"

namespace app {

// [{"id", "position": [x, y, z], "state": "IDLE" or "RUN", "doing": "idle", "belt",
// "gravePit" or "incinerator", "target": the id of the belt or plot it aims at (null when
// none; the incinerator index for "incinerator"), "coffins": carried, "freeSlots", "speed"}, ...]
// in hiring order.
engine::JsonValue WorkersJson();
// The six upgrade levels (0-5) as saved: {"playerSpeed", "playerCapacity", "playerIncome",
// "staffSpeed", "staffCount", "staffCapacity"}; null without a game.
engine::JsonValue UpgradesJson();

}  // namespace app
