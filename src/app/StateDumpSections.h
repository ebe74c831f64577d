#pragma once
// The parts of the state dump that look into the running scene (see StateDump.h).
#include "characters/CharacterState.h"
#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace engine {
class World;
}

namespace app {

// A point or direction as [x, y, z]: how every section writes one.
engine::JsonValue VectorJson(engine::Vector3 v);
// A figure's state by name: "IDLE", "RUN", "DIG", "ENDDIG", "WORSHIP", "ENDWORSHIP".
const char* StateName(CharacterState state);

// {"position": [x, y, z], "yaw": degrees, "state": "IDLE", "freeSlots", "coffins", "isMove"},
// or null before the player exists.
engine::JsonValue PlayerJson();
// Active objects made from the templates, counted by template key: {"figures": {...},
// "props": {...}}; every key of the kind is listed, 0 included.
engine::JsonValue FigureCountsJson(const engine::World& world);
engine::JsonValue PropCountsJson(const engine::World& world);
// Every active figure in world order: [{"kind": "player" / "porter" / "mourner" / "staff" /
// "urnCarrier" / "urnFamily", "template", "id", "position": [x, y, z], "state": "RUN"}].
engine::JsonValue FigureListJson(const engine::World& world);
// Every object of the main panel by interface path ("Panel_Game/TopBar/Gold_Text"):
// {"shown": active in the hierarchy, "text": for texts, "interactable" and "enabled": for
// buttons}, or an array of those where several objects share the path; null before the
// panel exists.
engine::JsonValue PanelWidgetsJson();
// The purchase dialog open now: {"open": its template name ("Panel_GraveyardPurchase"), "otherId":
// the cemetery or belt it asks about (null for the offices), "question": its question (null
// for the offices), "view": "First" / "Mian" for the offices (null otherwise), "tip": the short
// message shown now (null when none)}, or {"open": null} when no dialog is open.
engine::JsonValue DialogJson();

}  // namespace app
