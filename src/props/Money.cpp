#include "props/Money.h"

#include "characters/Character.h"
#include "characters/MyPath.h"
#include "core/AssetsPool.h"
#include "core/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "props/Dollars.h"
#include "props/GravePit.h"
#include "props/MoneyCollection.h"

void Money::OnTriggerStay(engine::Collider& other) {
  // The player walks on a solid controller; the piles it stands among are triggers that touch
  // each other every step, and a pile has nothing to do with them.
  if (other.IsTrigger()) return;
  auto* character = other.gameObject().GetComponent<Character>();
  if (!character || character->type != Character::kPlayer) return;
  if (grave && !grave->MoneyList.empty()) grave->AddMoney(*character);
  if (isLogo) {
    MyFlyToTheTarget(transform().Position(), character->transform().Position());
    MoneyCollection::PlaySound("Money");
  }
}

engine::Tween Money::Fly(engine::Vector3 startPos, engine::Vector3 endPos) {
  const MyPath::Points path = MyPath::MyDOPath(startPos, endPos, gameObject());
  flying_ = true;
  return engine::Engine::Current()
      .Tweens()
      .MovePath(transform(), path, kFlightSeconds, engine::TweenEngine::kDefaultPathResolution)
      .SetEase(engine::Ease::Linear);
}

void Money::Owe() {
  if (owed_ || !GameManager::Instance) return;
  owed_ = true;
  GameManager::Instance->GetWallet().Send(kValue);
}

void Money::MyFlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos) {
  isLogo = false;
  Owe();
  Fly(startPos, endPos).OnComplete([this] {
    // Landed: the 10 are handed over, not recalled as the pile goes back to the pool.
    const bool owed = owed_;
    owed_ = false;
    MyReset();
    if (owed && GameManager::Instance) GameManager::Instance->GetWallet().Receive(kValue);
  });
}

void Money::FlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos) {
  Fly(startPos, endPos).OnComplete([this] {
    transform().SetLocalPosition(engine::Vector3::Zero());
    transform().SetLocalRotation(engine::Quaternion::Identity());
    MyReset();
  });
}

void Money::NewFlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos) {
  Fly(startPos, endPos + engine::Vector3{0.0f, kHoverHeight, 0.0f}).OnComplete([this] {
    flying_ = false;
  });
}

void Money::RefreshMoney() {
  // The pile's 10 fly on in the coin.
  if (!owed_ && GameManager::Instance) GameManager::Instance->GetWallet().Send(kValue);
  owed_ = false;
  Dollars::Spawn(transform().Position(), kValue);
  MyReset();
}

void Money::MyReset() {
  // Back to the pool without landing: its 10 never reach the wallet.
  if (owed_ && GameManager::Instance) GameManager::Instance->GetWallet().Recall(kValue);
  owed_ = false;
  isLogo = false;
  grave = nullptr;
  flying_ = false;
  AssetsPool::Instance().Recovery("Money", gameObject());
}
