#pragma once
// The boosts' part of the state dump: pickups, offers, boosts in force, the doctor and the
// world map (see StateDump.h).
#include "platform/engine/Json.h"

namespace engine {
class World;
}

namespace app {

// {"pickups": {"BalanceCar", "CoffinBuff", "WitchHat": standing in the yard},
//  "offers": {"balanceCar", "coffinBuff", "witchHat": offer panel shown}, "adPending": an
//  offer's ad is unanswered, "balanceCar": seconds left or null, "coffinBuff": seconds left
//  or null, "witchHat": owned}; null without a game manager.
engine::JsonValue BoostsJson(const engine::World& world);
// {"state": "waiting" / "asking" (an ad is open) / "walking", "fill": the ring 0-1,
// "position": [x, y, z]}; null while no doctor stands in the yard.
engine::JsonValue DoctorJson(const engine::World& world);
// {"bought": scene TWO bought, "open": the map shown, "button": the map control shown}.
engine::JsonValue WorldMapJson();

}  // namespace app
