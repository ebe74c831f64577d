#pragma once
// The funeral chain's part of the state dump: the hearses on the road and the belts with
// their piles (see StateDump.h).
#include "platform/engine/Json.h"

namespace app {

// [{"id", "type", "position", "parked", "moving", "corpsesLeft", "portersBack"}, ...] in
// HearsesList order; [] without a game manager.
engine::JsonValue HearsesJson();
// [{"id", "pile": coffins on the pile, "accepting": a destination for porters, "full":
// marker shown}, ...] in build order, plus the porters out: {"belts": [...], "porters": n}.
engine::JsonValue BeltsJson();

}  // namespace app
