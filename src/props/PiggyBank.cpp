/*
 * Saves money on a repeating timer and pays it out as delayed coins when the player walks in. Pric
 * links the steps: AddPric raises it, RefreshMoney reads it and OnTriggerEnter zeroes it. The
 * timer is not stopped by a pay-out, so saving goes on with the next tick.
 */
#include "props/PiggyBank.h"

#include <charconv>

#include "characters/Character.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "platform/engine/UIText.h"
#include "props/Dollars.h"
#include "props/MoneyCollection.h"

void PiggyBank::Reflect(engine::FieldVisitor& v) {
  v("Pric", Pric);
  v("money", money);
  v("moneyBg", moneyBg);
  v("m_Scene0", m_Scene0);
  v("m_Scene1", m_Scene1);
}

// The name must match the one Init passes to InvokeRepeating.
void PiggyBank::Awake() {
  DefineOperation("AddPric", [this] { AddPric(); });
}

void PiggyBank::Init() {
  if (moneyBg) moneyBg->SetActive(true);
  InvokeRepeating("AddPric", 0.0f, 1.0f);
  GameManager* gm = GameManager::Instance;
  // Without a game manager the first scene's decoration is shown.
  const bool sceneTwo = gm && gm->sceneType != SceneType::ONE;
  if (m_Scene0) m_Scene0->SetActive(!sceneTwo);
  if (m_Scene1) m_Scene1->SetActive(sceneTwo);
}

// The cap is tested before the step: from 0, the 120th call reaches 240 and later ones return at
// once until a pay-out.
void PiggyBank::AddPric() {
  if (Pric >= kMaxPric) return;
  Pric += kStep;
  if (money) money->SetText(PriceText(Pric));
}

// std::to_chars writes no terminating zero, so the string is built from the range up to
// result.ptr.
std::string PiggyBank::PriceText(float value) {
  char text[32] = {'$'};
  const auto result = std::to_chars(text + 1, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// An empty bank is ignored. Pric is zeroed only after RefreshMoney, which computes the coins from
// it.
void PiggyBank::OnTriggerEnter(engine::Collider& other) {
  auto* character = other.gameObject().GetComponent<Character>();
  if (!character || character->type != Character::kPlayer || Pric <= 0.0f) return;
  RefreshMoney();
  Pric = 0.0f;
}

void PiggyBank::RefreshMoney() {
  // Truncates: 58 gives 5 coins, and 50 is both sent to the wallet and reported.
  const int coins = static_cast<int>(Pric / kCoinValue);
  // The pay-out has left the bank: in flight until each coin lands.
  if (GameManager* gm = GameManager::Instance)
    gm->GetWallet().Send(static_cast<float>(coins) * kCoinValue);
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  const PointManager* points = PointManager::Instance;
  // Fixed once and captured by value, so the delayed coins start from the same point without
  // touching the bank again.
  const engine::Vector3 from =
      points && points->PiggyBankPos ? points->PiggyBankPos->Position() : transform().Position();
  for (int i = 0; i < coins; ++i) {
    // With 24 coins the last share is 23/24: that coin leaves after about 0.48 s and its sound
    // plays after about 0.81 s.
    const float share = static_cast<float>(i) / static_cast<float>(coins);
    tweens.IntValue(0, 1, kCoinSpread * share, [](int) {}).OnComplete([from] {
      Dollars::Spawn(from, kCoinValue);
    });
    tweens.IntValue(0, 1, kSoundSpread * share, [](int) {}).OnComplete([] {
      MoneyCollection::PlaySound("Money");
    });
  }
  MoneyCollection::ReportCoinGain(static_cast<float>(coins) * kCoinValue);
}
