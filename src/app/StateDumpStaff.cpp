/*
 * Writes the hired workers and the saved upgrade levels as JSON. Workers come from the character
 * manager's list, and each one's m_StaffAI decides both what it is said to be doing and which of
 * its target pointers is read. Upgrade levels come from the game manager's record. Without its
 * manager the worker list is empty and the upgrades are null.
 */
#include "app/StateDumpStaff.h"

#include "app/StateDumpSections.h"
#include "characters/CharacterManager.h"
#include "characters/StaffCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/Transform.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/Incinerator.h"

namespace app {

namespace {

using engine::JsonValue;

// NULL_STATE leaves the switch and shares "idle" with any value outside the enum.
const char* Doing(StaffAI ai) {
  switch (ai) {
    case StaffAI::LOOKCOFFIN: return "belt";
    case StaffAI::LOOKTOMBSTONE: return "gravePit";
    case StaffAI::LOOKTINCINERATOR: return "incinerator";
    case StaffAI::NULL_STATE: break;
  }
  return "idle";
}

// Reads just the pointer that belongs to the current job, so a target left over from another job
// does not show. An idle worker gets null.
JsonValue TargetOf(const StaffCharacter& w) {
  switch (w.m_StaffAI) {
    case StaffAI::LOOKCOFFIN:
      return w.targetConveyorBelt ? JsonValue::Int(w.targetConveyorBelt->id) : JsonValue::Null();
    case StaffAI::LOOKTOMBSTONE:
      return w.targetGravePit ? JsonValue::Int(w.targetGravePit->id) : JsonValue::Null();
    case StaffAI::LOOKTINCINERATOR: {
      const GameManager* gm = GameManager::Instance;
      // The worker is matched by its incinerator's coffin manager, so the list is searched for the
      // owner. A match in the third entry gives 2, the place in the list and not the incinerator's
      // id field. Without a game manager the loop does not run and the result is null.
      for (std::size_t i = 0; gm && i < gm->IncineratorList.size(); ++i)
        if (gm->IncineratorList[i] &&
            gm->IncineratorList[i]->m_CoffinManager == w.m_IncineratorCoffinManager)
          return JsonValue::Int(static_cast<std::int64_t>(i));
      return JsonValue::Null();
    }
    default: return JsonValue::Null();
  }
}

}  // namespace

JsonValue WorkersJson() {
  JsonValue list = JsonValue::MakeArray();
  const CharacterManager* figures = CharacterManager::Instance;
  if (!figures) return list;
  for (const StaffCharacter* w : figures->StaffCharacterList) {
    JsonValue json = JsonValue::MakeObject();
    json.Set("id", JsonValue::Int(w->id));
    json.Set("position", VectorJson(w->transform().Position()));
    json.Set("state", JsonValue::String(StateName(w->m_State)));
    json.Set("doing", JsonValue::String(Doing(w->m_StaffAI)));
    json.Set("target", TargetOf(*w));
    json.Set("coffins", JsonValue::Int(static_cast<std::int64_t>(w->CoffinStack.size())));
    json.Set("freeSlots", JsonValue::Int(w->m_CharacterData.loadNum));
    json.Set("speed", JsonValue::Float(w->m_CharacterData.moveSpeed));
    list.Push(std::move(json));
  }
  return list;
}

JsonValue UpgradesJson() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return JsonValue::Null();
  const GameData& data = gm->Record();
  JsonValue json = JsonValue::MakeObject();
  json.Set("playerSpeed", JsonValue::Int(data.bossOffice.playerSpeedLv));
  json.Set("playerCapacity", JsonValue::Int(data.bossOffice.playerLoadLv));
  json.Set("playerIncome", JsonValue::Int(data.bossOffice.playerGoldLv));
  json.Set("staffSpeed", JsonValue::Int(data.staffOffice.aISpeedLv));
  // Mind the field names: aILoadLv fills "staffCount" and aICargoLv "staffCapacity", whereas for
  // the player it is playerLoadLv that fills the capacity.
  json.Set("staffCount", JsonValue::Int(data.staffOffice.aILoadLv));
  json.Set("staffCapacity", JsonValue::Int(data.staffOffice.aICargoLv));
  return json;
}

}  // namespace app
