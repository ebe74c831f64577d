#pragma once
// The statistics' part of the state dump (see StateDump.h).
#include "platform/engine/Json.h"

namespace engine {
class SettingsStore;
}

namespace app {

// {"one": {...}, "two": {...}, "total": {...}}, each {"playSeconds", "earned", "spent",
// "coffinsLaid", "burials", "cremations", "familiesServed", "missionsClaimed",
// "bestPerMinute"}: the scene being played as it stands now, the other as stored.
engine::JsonValue StatisticsJson(const engine::SettingsStore& store);

}  // namespace app
