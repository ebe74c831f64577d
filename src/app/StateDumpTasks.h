#pragma once
// The missions' part of the state dump (see StateDump.h).
#include "platform/engine/Json.h"

namespace app {

// {"counters": {"Cemetery": n, ...}, "rows": [...], "shortcuts": [...]}, null without a task
// manager. Rows in list order (top first): {"chain", "name", "target", "progress", "award",
// "state", "claimable", "shortcut": a shortcut mirrors it}. Shortcuts in panel order (top
// first): {"text", "chain": the mirrored mission's chain, or null for an office shortcut,
// "office": "staff" / "boss" / "piggybank" / "incinerator", or null}.
engine::JsonValue MissionsJson();

}  // namespace app
