/*
 * Lists the hearses and belts from the game manager and counts porters from the character manager.
 * The two managers are checked separately, so the belts can come out empty while porters are still
 * counted, and the other way round. Nothing in the game is changed.
 */
#include "app/StateDumpChain.h"

#include <algorithm>

#include "app/StateDumpSections.h"
#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/Hearse.h"

namespace app {

using engine::JsonValue;

JsonValue HearsesJson() {
  JsonValue list = JsonValue::MakeArray();
  const GameManager* gm = GameManager::Instance;
  if (!gm) return list;
  for (const Hearse* h : gm->HearsesList) {
    JsonValue e = JsonValue::MakeObject();
    e.Set("id", JsonValue::Int(h->id));
    e.Set("type", JsonValue::Int(h->type));
    e.Set("position", VectorJson(h->transform().Position()));
    e.Set("parked", JsonValue::Bool(h->isDischarge));
    e.Set("moving", JsonValue::Bool(h->isMove));
    e.Set("corpsesLeft", JsonValue::Int(h->goodsNum));
    e.Set("portersBack", JsonValue::Int(h->peopleNum));
    list.Push(std::move(e));
  }
  return list;
}

JsonValue BeltsJson() {
  JsonValue out = JsonValue::MakeObject();
  JsonValue belts = JsonValue::MakeArray();
  const GameManager* gm = GameManager::Instance;
  if (gm) {
    for (const ConveyorBelt* b : gm->ConveyorBeltsList) {
      const CoffinController* pile = b->coffinController;
      JsonValue e = JsonValue::MakeObject();
      e.Set("id", JsonValue::Int(b->id));
      e.Set("pile", JsonValue::Int(pile ? static_cast<std::int64_t>(pile->CoffinStack.size()) : 0));
      // A belt accepts porters while its id is in randomNum: with {0, 2} there, belt 1 gives
      // false.
      const bool accepting =
          std::find(gm->randomNum.begin(), gm->randomNum.end(), b->id) != gm->randomNum.end();
      e.Set("accepting", JsonValue::Bool(accepting));
      // Looks at the marker's own switch, so a hidden parent does not turn this false; a missing
      // pile or marker does.
      e.Set("full", JsonValue::Bool(pile && pile->max_Obj && pile->max_Obj->ActiveSelf()));
      belts.Push(std::move(e));
    }
  }
  out.Set("belts", std::move(belts));
  std::int64_t porters = 0;
  // The dictionary can hold other kinds of figure, so the cast picks out the porters; a null entry
  // fails the cast and is not counted.
  if (const CharacterManager* figures = CharacterManager::Instance)
    for (const auto& [id, figure] : figures->CharacterDictionary)
      if (dynamic_cast<const AICharacter*>(figure)) porters += 1;
  out.Set("porters", JsonValue::Int(porters));
  return out;
}

}  // namespace app
