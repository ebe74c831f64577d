/*
 * Turns a payment into a coin that flies across the interface and credits the wallet when it
 * lands. Spawn places the coin and calls Init, which runs three tweens of equal length; the end of
 * the move pays and pools the coin.
 */
#include "props/Dollars.h"

#include <utility>

#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {
Panel_Game* Wallet() {
  UIManager* ui = UIManager::Instance;
  return ui ? ui->m_Panel_Game : nullptr;
}
}  // namespace

Dollars* Dollars::Spawn(engine::Vector3 world, float pric) {
  Panel_Game* wallet = Wallet();
  if (!wallet || !wallet->Image_Transform) return nullptr;
  Dollars* coin = GameFactory::Instance().CreateUI<Dollars>("Dollars");
  if (!coin) return nullptr;
  coin->transform().SetParent(wallet->Image_Transform);
  // Without a main camera the world coordinates serve as the screen position.
  engine::Vector3 screen = world;
  if (engine::Camera* camera = engine::Camera::Main()) screen = camera->WorldToScreenPoint(world);
  coin->transform().SetPosition({screen.x, screen.y, 0.0f});
  coin->Init(pric);
  return coin;
}

void Dollars::Init(float pric, std::function<void()> landed) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  engine::Transform& t = transform();
  tweens.Scale(t, 0.0f, kFlightSeconds).SetEase(engine::Ease::Linear);
  tweens.Rotate(t, engine::Vector3::Zero(), kFlightSeconds).SetEase(engine::Ease::Linear);
  Panel_Game* wallet = Wallet();
  // The target is read once, at the start. Without an icon the coin shrinks where it is and still
  // completes.
  const engine::Vector3 icon =
      wallet && wallet->Image_Transform ? wallet->Image_Transform->Position() : t.Position();
  tweens.Move(t, icon, kFlightSeconds)
      .SetEase(engine::Ease::OutQuart)
      .OnComplete([this, pric, landed = std::move(landed)] {
        if (landed) landed();
        // The wallet is looked up again on landing, as it may have gone during the flight; the
        // amount is then not credited.
        if (Panel_Game* w = Wallet()) w->UpdateAddGold(pric);
        MyReset();
      });
}

void Dollars::MyReset() {
  // The flight has shrunk the coin to zero, and without this a reused one would be invisible.
  transform().SetLocalScale(engine::Vector3::One());
  AssetsPool::Instance().Recovery("Dollars", gameObject());
}
