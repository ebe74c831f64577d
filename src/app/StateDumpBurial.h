#pragma once
// The burial's part of the state dump: the plots with their queues and piles, the mourners
// waiting, the urn-money pile and the piggy bank (see StateDump.h).
#include "platform/engine/Json.h"

namespace engine {
class World;
}

namespace app {

// [{"id", "vip", "burying": from taking a coffin until the pay-out, "queue": coffins waiting,
// "full": marker shown, "piles": money piles on the plot, "pilePositions": their world
// positions [[x, y, z], ...] in the order they were laid}, ...] in build order; [] without a
// game manager.
engine::JsonValue PlotsJson();
// {"waiting": mourners in the queue, "called": mourners on their way to or at a tombstone,
// "worshipping": mourners worshipping at their tombstone now}.
engine::JsonValue MournersJson(const engine::World& world);
// {"urnPiles": piles on the urn-money spot, or null before it is built; "urnOwed": the piles it
// owes, those beyond the 75 it lays out included (null before it is built); "piggyBank": its
// saved amount, or null while it is not built}.
engine::JsonValue MoneySpotsJson(const engine::World& world);

}  // namespace app
