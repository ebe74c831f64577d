#include "app/StateDumpPads.h"

#include <algorithm>
#include <tuple>
#include <vector>
#include "app/StateDumpSections.h"

#include "core/GameManager.h"
#include "economy/Unlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace app {

using engine::JsonValue;

namespace {

const char* KindName(EventType kind) {
  switch (kind) {
    case EventType::BUYCEMETERY: return "BUYCEMETERY";
    case EventType::CONVEYORBELT: return "CONVEYORBELT";
    case EventType::STAFFOFFICE: return "STAFFOFFICE";
    case EventType::BOSSOFFICE: return "BOSSOFFICE";
    case EventType::PIGGYBANK: return "PIGGYBANK";
    case EventType::INCINERATOR: return "INCINERATOR";
    default: return "?";
  }
}

bool Listed(const GameManager* gm, const Unlock* pad) {
  if (!gm) return false;
  const Unlock* const* entry = gm->UnlockDictionary.Find(pad->id);
  return entry && *entry == pad;
}

// A pad back in the pool is inactive and no longer listed; anything else is in the world,
// including a pad that is listed but hidden, or shown but not listed (both faults).
std::vector<const Unlock*> PadsInWorld(const engine::World& world, const GameManager* gm) {
  std::vector<const Unlock*> pads;
  for (const auto& object : world.Objects()) {
    if (object->DestroyPending()) continue;
    const Unlock* pad = object->GetComponent<Unlock>();
    if (pad && (object->ActiveSelf() || Listed(gm, pad))) pads.push_back(pad);
  }
  // Pad ids are handed out as pads open, which differs between a run and its restart; kind
  // and target make the order the same in both.
  std::sort(pads.begin(), pads.end(), [](const Unlock* a, const Unlock* b) {
    return std::tuple(static_cast<int>(a->eventType), a->otherId, a->id) <
           std::tuple(static_cast<int>(b->eventType), b->otherId, b->id);
  });
  return pads;
}

}  // namespace

JsonValue PadsJson(const engine::World& world) {
  const GameManager* gm = GameManager::Instance;
  JsonValue list = JsonValue::MakeArray();
  for (const Unlock* pad : PadsInWorld(world, gm)) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("kind", JsonValue::String(KindName(pad->eventType)));
    e.Set("otherId", JsonValue::Int(pad->otherId));
    e.Set("padId", JsonValue::Int(pad->id));
    e.Set("open", JsonValue::Bool(Listed(gm, pad)));
    e.Set("shown", JsonValue::Bool(pad->gameObject().ActiveInHierarchy()));
    e.Set("position", VectorJson(pad->transform().Position()));
    e.Set("paid", JsonValue::Float(pad->Paid()));
    e.Set("price", JsonValue::Float(pad->price));
    e.Set("adPaid", JsonValue::Bool(pad->isAdvertising));
    list.Push(std::move(e));
  }
  return list;
}

}  // namespace app
