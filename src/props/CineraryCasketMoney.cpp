/*
 * Keeps the number of piles owed, moneyNum, apart from the objects that show them, MoneyList,
 * which may be fewer. RefreshMoney raises the count and lays objects up to the display cap; the
 * player's entry leads to AddMoney, which pays shown and unshown piles and sets the count to zero.
 * Both save the result. Init sends the saved count through RefreshMoney, which adds to moneyNum,
 * so it has to run while that is still 0.
 */
#include "props/CineraryCasketMoney.h"

#include "characters/Character.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "props/Money.h"
#include "props/MoneyCollection.h"

// Fills z first, then x, then the layer. Pile 20 has 20 % 3 = 2, (20 / 3) % 5 = 1 and 20 / 15 = 1,
// so it lies at (0.4, 0.15, 1.4).
engine::Vector3 CineraryCasketMoney::PileSlot(int m) {
  return {static_cast<float>((m / 3) % 5) * kPileAcross, static_cast<float>(m / 15) * kPileLayer,
          static_cast<float>(m % 3) * kPileDeep};
}

void CineraryCasketMoney::Init() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const auto& saved = gm->Record().MoneyDic;
  if (auto it = saved.find(kSavedKey); it != saved.end() && it->second > 0)
    RefreshMoney(it->second, transform().Position());
}

void CineraryCasketMoney::RefreshMoney(int count, engine::Vector3 startPosition) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  count = MoneyCollection::LayablePiles(moneyNum, count);
  for (int i = 0; i < count; ++i) {
    // Counted before the display cap and the creation check, so a pile that gets no object is
    // still owed.
    moneyNum += 1;
    if (static_cast<int>(MoneyList.size()) >= MoneyCollection::kMaxShownPiles) continue;
    Money* pile = GameFactory::Instance().CreateProps<Money>("Money");
    if (!pile) continue;
    pile->isLogo = false;
    pile->grave = nullptr;
    engine::Transform& t = pile->transform();
    t.SetPosition(startPosition);
    t.SetParent(&transform(), true);
    t.SetLocalRotation(engine::Quaternion::Identity());
    // The slot comes from the list's size, not from moneyNum, so a pile that could not be created
    // leaves no gap in the grid.
    tweens.LocalMove(t, PileSlot(static_cast<int>(MoneyList.size())), kArrivalSeconds)
        .SetEase(engine::Ease::Linear);
    MoneyList.push_back(pile);
  }
  SaveMoney();
}

void CineraryCasketMoney::OnTriggerEnter(engine::Collider& other) {
  auto* character = other.gameObject().GetComponent<Character>();
  if (!character || character->type != Character::kPlayer || moneyNum <= 0) return;
  AddMoney(*character);
}

void CineraryCasketMoney::AddMoney(Character& character) {
  // Worked out before Collect receives the list, which it may change. With 80 piles owed and 75
  // shown, 5 are paid without an object.
  const int unshown = moneyNum - static_cast<int>(MoneyList.size());
  MoneyCollection::Collect(MoneyList, character, unshown > 0 ? unshown : 0);
  moneyNum = 0;
  SaveMoney();
}

void CineraryCasketMoney::SaveMoney() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->Record().MoneyDic[kSavedKey] = moneyNum;
  gm->Record().SaveData();
}
