/*
 * Describes the boosts, the doctor and the world map by reading the live objects, the main panel
 * and the saved record. Pickups are looked up by name among the world's objects, offers by whether
 * their widget on the panel is showing, and lasting purchases in the record. Boosts and the map
 * are null as a whole without a game manager, but a missing panel or player only turns its own
 * entries to false or null.
 */
#include "app/StateDumpBoosts.h"

#include <string_view>

#include "app/StateDumpSections.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "props/DoktorAdd.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using engine::JsonValue;

// The whole name must match, and inactive objects are passed over, so a pickup that exists but is
// switched off reads as false.
bool Standing(const engine::World& world, std::string_view name) {
  for (const auto& object : world.Objects())
    if (object->Name() == name && object->ActiveInHierarchy()) return true;
  return false;
}

// A widget under a hidden parent counts as not shown, even if its own switch is on.
bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

const Panel_Game* MainPanel() {
  // Null until there is a UI manager, so callers test the panel before reading any of its widgets.
  return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
}

}  // namespace

JsonValue BoostsJson(const engine::World& world) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return JsonValue::Null();
  JsonValue pickups = JsonValue::MakeObject();
  for (const char* name : {"BalanceCar", "CoffinBuff", "WitchHat"})
    pickups.Set(name, JsonValue::Bool(Standing(world, name)));
  const Panel_Game* panel = MainPanel();
  JsonValue offers = JsonValue::MakeObject();
  offers.Set("balanceCar", JsonValue::Bool(panel && Shown(panel->m_BalanceCarUI)));
  offers.Set("coffinBuff", JsonValue::Bool(panel && Shown(panel->m_CoffinBuffUI)));
  offers.Set("witchHat", JsonValue::Bool(panel && Shown(panel->m_WitchHatUI)));
  JsonValue json = JsonValue::MakeObject();
  json.Set("pickups", std::move(pickups));
  json.Set("offers", std::move(offers));
  json.Set("adPending", JsonValue::Bool(panel && panel->OfferAdPending()));
  const PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  // Null means the boost is off, so a number, even 0, means it is running. The coffin buff below
  // follows the same rule.
  json.Set("balanceCar", player && player->isBalanceCar ? JsonValue::Float(player->m_BalanceCarNum)
                                                        : JsonValue::Null());
  json.Set("coffinBuff",
           gm->isCoffinBuff ? JsonValue::Float(gm->m_CoffinBuffTime) : JsonValue::Null());
  // Read from the saved record, unlike the pickup and the offer of the same name above.
  json.Set("witchHat", JsonValue::Bool(gm->Record().isWitchHat));
  return json;
}

JsonValue DoctorJson(const engine::World& world) {
  for (const auto& object : world.Objects()) {
    if (object->Name() != "Doktor_AD" || !object->ActiveInHierarchy()) continue;
    // An active object of this name without the component is skipped and the search goes on; the
    // first one that has it is described.
    const DoktorAdd* doctor = object->GetComponent<DoktorAdd>();
    if (!doctor) continue;
    JsonValue json = JsonValue::MakeObject();
    // Walking is tested first, so a doctor on the move reads as "walking" even with an ad pending.
    const char* state = doctor->Move ? "walking" : doctor->AdPending() ? "asking" : "waiting";
    json.Set("state", JsonValue::String(state));
    // Stays 0 when there is no sprite renderer or its material has no such value.
    float fill = 0.0f;
    if (doctor->m_SpriteRenderer) {
      for (const auto& [name, value] : doctor->m_SpriteRenderer->material.Floats())
        if (name == "_FillAmount") fill = value;
    }
    json.Set("fill", JsonValue::Float(fill));
    json.Set("position", VectorJson(object->transform().Position()));
    return json;
  }
  return JsonValue::Null();
}

JsonValue WorldMapJson() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return JsonValue::Null();
  const Panel_Game* panel = MainPanel();
  JsonValue json = JsonValue::MakeObject();
  json.Set("bought", JsonValue::Bool(gm->Record().isWorldMap));
  // Needs the panel, so it reads false without one, whereas "bought" comes from the record and
  // does not depend on the UI.
  json.Set("open", JsonValue::Bool(panel && Shown(panel->m_WorldMap)));
  json.Set("button", JsonValue::Bool(panel && Shown(panel->m_WorldButton)));
  return json;
}

}  // namespace app
