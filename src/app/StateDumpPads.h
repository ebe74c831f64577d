#pragma once
// The unlock pads' part of the state dump (see StateDump.h).
#include "platform/engine/Json.h"

namespace engine {
class World;
}

namespace app {

// Every unlock pad in the world: each pad object that is active or listed among the game
// manager's open pads (pooled pads are neither), as [{"kind": "BUYCEMETERY", "otherId": what
// it builds, "padId", "open": listed among the open pads, "shown": active in the hierarchy,
// "position": [x, y, z], "paid": money paid so far, "price": full price (-1 when ad-paid),
// "adPaid"}, ...], ordered by kind, then otherId, then pad id.
engine::JsonValue PadsJson(const engine::World& world);

}  // namespace app
