/*
 * Prepares a saved game on disk and reads state dumps back. The record builders feed StoreRecord,
 * which writes through the settings store; on the reading side a path lookup that finds nothing
 * yields a null value, which the small readers turn into false, 0 or NaN, so a test can chain them
 * without checking each step.
 */
#include "support/StoredGame.h"

#include <cctype>
#include <limits>

#include "app/StoreAccess.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/SettingsStore.h"

namespace testing_support {

GameData PlayedRecord() {
  GameData record;
  record.OneGameInit();
  // Cleared after OneGameInit, so whatever that call leaves in the flag does not stand.
  record.oneGame = false;
  return record;
}

GameData IncineratorPadRecord() {
  GameData record = PlayedRecord();
  record.currencyData.gold = 1200.0f;
  record.ConveyorBeltList[0] = record.ConveyorBeltList[1] = true;
  record.CemeteryList[0] = true;
  // With both price lists emptied, the record carries no plot or belt price beside the incinerator
  // entry added below.
  record.CemeteryPrice.clear();
  record.ConveyorBeltPrice.clear();
  record.IncineratorList.push_back(GameData::Incinerator{});
  return record;
}

void StoreRecord(const std::string& dataDir, SceneType scene, GameData record) {
  // The codec is installed before the record is turned into text, since no game need have been
  // started yet.
  backend::InstallJsonCodec();
  auto store = app::OpenSettingsStore(dataDir).store;
  // SceneType::TWO has a key of its own; every other scene value shares "data".
  store->SetString(scene == SceneType::TWO ? "Newdata" : "data", JSONTool::ToText(record));
  store->Flush();
}

const engine::JsonValue& At(const engine::JsonValue& dump,
                            std::initializer_list<const char*> path) {
  // Static, so the reference handed back for a missing path stays valid. A found member lies
  // inside dump, which must outlive the result.
  static const engine::JsonValue none;
  const engine::JsonValue* at = &dump;
  for (const char* key : path) {
    // Digits are an index only while the current value is an array; on an object the same key is
    // looked up by name. An index past the end ends in the null value.
    if (at->IsArray() && std::isdigit(static_cast<unsigned char>(key[0]))) {
      const std::size_t i = std::stoul(key);
      at = i < at->AsArray().size() ? &at->AsArray()[i] : nullptr;
    } else {
      at = at->IsObject() ? at->Find(key) : nullptr;
    }
    if (!at) return none;
  }
  return *at;
}

bool IsTrue(const engine::JsonValue& v) { return v.IsBool() && v.AsBool(); }

std::size_t Size(const engine::JsonValue& v) { return v.IsArray() ? v.AsArray().size() : 0; }

// The first match wins, and the pointer leads into dump. Each pad entry has to carry both kind and
// otherId.
const engine::JsonValue* Pad(const engine::JsonValue& dump, const std::string& kind, int otherId) {
  const engine::JsonValue& pads = At(dump, {"pads"});
  for (std::size_t i = 0; i < Size(pads); ++i) {
    const engine::JsonValue& pad = pads.AsArray()[i];
    if (pad.Find("kind")->AsString() == kind && pad.Find("otherId")->AsInt() == otherId)
      return &pad;
  }
  return nullptr;
}

double Number(const engine::JsonValue& v) {
  if (v.IsInt()) return static_cast<double>(v.AsInt());
  if (v.IsNumber()) return v.AsDouble();
  // NaN fails equality and ordering checks, so a missing number cannot pass for 0.
  return std::numeric_limits<double>::quiet_NaN();
}

int EventCount(const engine::JsonValue& dump, const std::string& name, const std::string& key,
               const std::string& value) {
  const engine::JsonValue& events = At(dump, {"analytics"});
  if (!events.IsArray()) return 0;
  int n = 0;
  for (const engine::JsonValue& e : events.AsArray()) {
    if (!e.Find("name") || e.Find("name")->AsString() != name) continue;
    const engine::JsonValue& v = At(e, {"values", key.c_str()});
    // An empty key counts each event of that name. Otherwise only string values match: a numeric 3
    // is not "3".
    if (key.empty() || (v.IsString() && v.AsString() == value)) ++n;
  }
  return n;
}

}  // namespace testing_support
