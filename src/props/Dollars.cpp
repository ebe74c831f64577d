#include "props/Dollars.h"

#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {
// The HUD money icon, where coins fly to.
engine::Transform* MoneyIcon() {
  UIManager* ui = UIManager::Instance;
  return ui && ui->m_Panel_Game ? ui->m_Panel_Game->Image_Transform : nullptr;
}

void Land(float amount) {
  if (GameManager* gm = GameManager::Instance) gm->GetWallet().Receive(amount);
}
}  // namespace

Dollars* Dollars::Spawn(engine::Vector3 world, float amount) {
  engine::Transform* icon = MoneyIcon();
  Dollars* coin = icon ? GameFactory::Instance().CreateUI<Dollars>("Dollars") : nullptr;
  if (!coin) {
    Land(amount);
    return nullptr;
  }
  coin->transform().SetParent(icon);
  engine::Vector3 screen = world;
  if (engine::Camera* camera = engine::Camera::Main()) screen = camera->WorldToScreenPoint(world);
  coin->transform().SetPosition({screen.x, screen.y, 0.0f});
  coin->Init(amount);
  return coin;
}

void Dollars::Init(float amount) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  engine::Transform& t = transform();
  tweens.Scale(t, 0.0f, kFlightSeconds).SetEase(engine::Ease::Linear);
  tweens.Rotate(t, engine::Vector3::Zero(), kFlightSeconds).SetEase(engine::Ease::Linear);
  const engine::Transform* icon = MoneyIcon();
  const engine::Vector3 to = icon ? icon->Position() : t.Position();
  tweens.Move(t, to, kFlightSeconds).SetEase(engine::Ease::OutQuart).OnComplete([this, amount] {
    Land(amount);
    MyReset();
  });
}

void Dollars::MyReset() {
  transform().SetLocalScale(engine::Vector3::One());
  AssetsPool::Instance().Recovery("Dollars", gameObject());
}
