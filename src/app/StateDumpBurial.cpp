/*
 * Reads graves, mourners and money from the running game and writes them as JSON without changing
 * anything. Plots come from the game manager's dictionary and the length of the mourner queue from
 * the character manager, while called or worshipping mourners and the piggy bank are found by
 * scanning the world for active objects. A missing manager gives an empty list, zero or null, so
 * each function can be called on its own.
 */
#include "app/StateDumpBurial.h"

#include "app/StateDumpSections.h"
#include "characters/CharacterManager.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "props/CineraryCasketMoney.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Money.h"
#include "props/PiggyBank.h"

namespace app {

using engine::JsonValue;

namespace {

JsonValue Count(std::size_t n) { return JsonValue::Int(static_cast<std::int64_t>(n)); }

// Gives one position per pile, so the list is as long as "piles" says. It reads through each
// pointer, so MoneyList must hold no null.
JsonValue PilePositions(const GravePit& pit) {
  JsonValue list = JsonValue::MakeArray();
  for (const Money* pile : pit.MoneyList) list.Push(VectorJson(pile->transform().Position()));
  return list;
}

}  // namespace

JsonValue PlotsJson() {
  JsonValue list = JsonValue::MakeArray();
  const GameManager* gm = GameManager::Instance;
  if (!gm) return list;
  for (const auto& [id, pit] : gm->GravePitDictionary) {
    const GravePitCoffinManager* queue = pit->m_GravePitCoffinManager;
    JsonValue e = JsonValue::MakeObject();
    e.Set("id", JsonValue::Int(id));
    e.Set("vip", JsonValue::Bool(GravePit::IsVip(id)));
    e.Set("burying", JsonValue::Bool(pit->isBury));
    e.Set("queue", Count(queue ? queue->CoffinStack.size() : 0));
    e.Set("full", JsonValue::Bool(queue && queue->isMax));
    e.Set("piles", Count(pit->MoneyList.size()));
    e.Set("owed", JsonValue::Int(pit->moneyNum));
    e.Set("pilePositions", PilePositions(*pit));
    list.Push(std::move(e));
  }
  return list;
}

JsonValue MournersJson(const engine::World& world) {
  JsonValue out = JsonValue::MakeObject();
  const CharacterManager* figures = CharacterManager::Instance;
  out.Set("waiting", Count(figures ? figures->WorshipAICharacterQueue.size() : 0));
  std::size_t called = 0;
  std::size_t worshipping = 0;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    const auto* mourner = object->GetComponent<WorshipAICharacter>();
    // The two counts overlap: id 0 counts as a tombstone, so a mourner worshipping with
    // tombstoneID 0 adds one to both, while a negative id leaves "called" alone.
    if (mourner && mourner->tombstoneID >= 0) called += 1;
    if (mourner && mourner->m_State == CharacterState::WORSHIP) worshipping += 1;
  }
  out.Set("called", Count(called));
  out.Set("worshipping", Count(worshipping));
  return out;
}

JsonValue MoneySpotsJson(const engine::World& world) {
  JsonValue out = JsonValue::MakeObject();
  const GameManager* gm = GameManager::Instance;
  const CineraryCasketMoney* urn = gm ? gm->cineraryCasketMoney : nullptr;
  out.Set("urnPiles", urn ? Count(urn->MoneyList.size()) : JsonValue::Null());
  out.Set("urnOwed", urn ? JsonValue::Int(urn->moneyNum) : JsonValue::Null());
  const PiggyBank* bank = nullptr;
  // The loop does not stop at the first hit, so with several active piggy banks the last in world
  // order is reported.
  for (const auto& object : world.Objects())
    if (object->ActiveInHierarchy())
      if (const auto* found = object->GetComponent<PiggyBank>()) bank = found;
  out.Set("piggyBank", bank ? JsonValue::Float(bank->Pric) : JsonValue::Null());
  return out;
}

}  // namespace app
