#pragma once
// The tutorial's part of the state dump: what the camera follows, the guide lines drawn on
// the ground and whether the repeating hearse timer runs (see StateDump.h).
#include "platform/engine/Json.h"

namespace app {

// {"follows": scene path of the object the player's camera follows ("Player",
// "GameManager/HearseManager/Hearse"), or null when it follows nothing; "position": the main
// camera's [x, y, z]}; null before the player exists.
engine::JsonValue CameraJson();
// The guide lines standing, in the order they were drawn: [{"from": [x, y, z], "to": [x, y,
// z]}, ...]; the texture scrolls from "from" toward "to". Lines back in the pool are left out.
engine::JsonValue GuideLinesJson();
// True while the repeating hearse run is scheduled (a pair of hearses every 15 s); null
// without a game manager.
engine::JsonValue HearseTimerJson();

}  // namespace app
