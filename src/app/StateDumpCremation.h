#pragma once
// The cremation line's part of the state dump: the incinerators with their queues and shelves,
// the urn carriers and the urn families (see StateDump.h).
#include "platform/engine/Json.h"

namespace app {

// [{"id", "queue": coffins waiting, "full": the queue's marker shown, "burning": a cremation
// under way, "shelf": urns on the shelf, "shelfFull": the shelf's marker shown}, ...] in build
// order; [] without a game manager.
engine::JsonValue IncineratorsJson();
// [{"id": its incinerator, "position": [x, y, z], "load": urns carried, "ready": standing at
// home to hand over, "reserved": a family is being served, "state": "IDLE" or "RUN"}, ...].
engine::JsonValue UrnCarriersJson();
// [{"incinerator", "position": [x, y, z], "state": "queueing" (walking to or waiting at the
// waiting spot), "called" (walking to the hand-over spot), "mourning", "leaving", "urn": holds
// one}, ...], incinerator 0's families first.
engine::JsonValue UrnFamiliesJson();

}  // namespace app
