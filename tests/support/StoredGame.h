#pragma once
// Stored games for whole-game tests: a record written into a data directory's real store before
// the game starts, and small readers of the state dump's members.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/GameData.h"
#include "core/GameEnums.h"
#include "platform/engine/Json.h"

namespace testing_support {

// A game past its first minutes: new-game values, the first game over.
GameData PlayedRecord();
// Belts 0 and 1 and plot 0 built, incinerator 0's pad open and unpaid, $1200.
GameData IncineratorPadRecord();
// Writes record under the scene's key in dataDir's store (and flushes).
void StoreRecord(const std::string& dataDir, SceneType scene, GameData record);

// A member of the dump by its path ({"boosts", "offers", "witchHat"}; digits index arrays);
// a null value when the path is not there.
const engine::JsonValue& At(const engine::JsonValue& dump, std::initializer_list<const char*> path);
bool IsTrue(const engine::JsonValue& v);
// The length of an array; 0 for anything else.
std::size_t Size(const engine::JsonValue& v);
// The dump's pad of that kind ("BUYCEMETERY") and thing (its otherId), or null.
const engine::JsonValue* Pad(const engine::JsonValue& dump, const std::string& kind, int otherId);
double Number(const engine::JsonValue& v);  // NaN when not a number
// How many analytics events of that name, with key = value when key is given, were sent.
int EventCount(const engine::JsonValue& dump, const std::string& name, const std::string& key = "",
               const std::string& value = "");

}  // namespace testing_support
