/*
 * Turns the cremation line into three JSON lists, read from the managers' own lists and not from a
 * scan of the world. Incinerators come from the game manager, carriers and families from the
 * character manager, and a missing manager gives an empty list. A family's state is worked out
 * from a flag and its next waypoint.
 */
#include "app/StateDumpCremation.h"

#include "app/StateDumpSections.h"
#include "characters/CharacterManager.h"
#include "characters/CineraryCasketAI.h"
#include "characters/CineraryCasketCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/Transform.h"
#include "props/CineraryCasketManager.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"

namespace app {

using engine::JsonValue;

namespace {

JsonValue Count(std::size_t n) { return JsonValue::Int(static_cast<std::int64_t>(n)); }

// The order of the tests matters: isGo wins over the waypoint, so a family with isGo set and
// nextPoint still at kHandOver is "mourning", not "called". Any waypoint not tested here counts as
// "queueing".
const char* FamilyState(const CineraryCasketAI& family) {
  if (family.isGo) return "mourning";
  if (family.nextPoint == CineraryCasketAI::kExit) return "leaving";
  if (family.nextPoint == CineraryCasketAI::kHandOver) return "called";
  return "queueing";
}

// Appends to the caller's list, which lets two family lists end up one after the other in a single
// array.
void AddFamilies(JsonValue& list, const std::vector<CineraryCasketAI*>& families) {
  for (const CineraryCasketAI* family : families) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("incinerator", JsonValue::Int(family->index));
    e.Set("position", VectorJson(family->transform().Position()));
    e.Set("state", JsonValue::String(FamilyState(*family)));
    e.Set("urn", JsonValue::Bool(family->cineraryCasket != nullptr));
    list.Push(std::move(e));
  }
}

}  // namespace

JsonValue IncineratorsJson() {
  JsonValue list = JsonValue::MakeArray();
  const GameManager* gm = GameManager::Instance;
  if (!gm) return list;
  for (const Incinerator* incinerator : gm->IncineratorList) {
    const IncineratorCoffinManager* queue = incinerator->m_CoffinManager;
    const CineraryCasketManager* shelf = incinerator->m_CineraryCasketManager;
    JsonValue e = JsonValue::MakeObject();
    e.Set("id", JsonValue::Int(incinerator->id));
    // An incinerator without a queue object reports 0 and not full, just like one with an empty
    // queue; the shelf below is handled the same way.
    e.Set("queue", Count(queue ? queue->CoffinStack.size() : 0));
    e.Set("full", JsonValue::Bool(queue && queue->isMax));
    e.Set("burning", JsonValue::Bool(incinerator->isWork));
    e.Set("shelf", Count(shelf ? shelf->CineraryCasketStack.size() : 0));
    e.Set("shelfFull", JsonValue::Bool(shelf && shelf->isMax));
    list.Push(std::move(e));
  }
  return list;
}

JsonValue UrnCarriersJson() {
  JsonValue list = JsonValue::MakeArray();
  const CharacterManager* figures = CharacterManager::Instance;
  if (!figures) return list;
  for (const CineraryCasketCharacter* carrier : figures->CineraryCasketCharacterList) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("id", JsonValue::Int(carrier->id));
    e.Set("position", VectorJson(carrier->transform().Position()));
    e.Set("load", Count(carrier->CineraryCasketStack.size()));
    e.Set("ready", JsonValue::Bool(carrier->isReception));
    e.Set("reserved", JsonValue::Bool(carrier->isPlay));
    // Every state but RUN is written as IDLE.
    e.Set("state", JsonValue::String(carrier->m_State == CharacterState::RUN ? "RUN" : "IDLE"));
    list.Push(std::move(e));
  }
  return list;
}

JsonValue UrnFamiliesJson() {
  JsonValue list = JsonValue::MakeArray();
  const CharacterManager* figures = CharacterManager::Instance;
  if (!figures) return list;
  // The order of these two calls is the order of the output.
  AddFamilies(list, figures->CineraryCasketAIList);
  AddFamilies(list, figures->NewCineraryCasketAIList);
  return list;
}

}  // namespace app
