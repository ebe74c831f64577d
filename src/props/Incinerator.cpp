/*
 * Burns one coffin at a time as a chain of tween callbacks: MyUpdate starts it, then
 * CremateCorpse, ConveyorBelt and Cremation each start the next stage when their own motion ends.
 * isWork stays set for the whole chain, and the coffin, already off the queue, is passed along in
 * the callbacks until its MyReset.
 */
#include "props/Incinerator.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "props/CineraryCasketManager.h"
#include "props/Coffin.h"
#include "props/IncineratorCoffinManager.h"

void Incinerator::Reflect(engine::FieldVisitor& v) {
  v("m_StartPoint", m_StartPoint);
  v("m_EndPoint", m_EndPoint);
  v("obj_Transform", obj_Transform);
  v("m_CoffinManager", m_CoffinManager);
  v("m_CineraryCasketManager", m_CineraryCasketManager);
}

void Incinerator::MyUpdate() {
  if (isWork || !m_CoffinManager || !m_CineraryCasketManager) return;
  if (m_CoffinManager->CoffinStack.empty() || m_CineraryCasketManager->isMax) return;
  CremateCorpse();
}

void Incinerator::CremateCorpse() {
  Coffin* coffin = m_CoffinManager ? m_CoffinManager->GetCoffin() : nullptr;
  // isWork is set only after this check, so an empty queue cannot leave the incinerator busy for
  // good.
  if (!coffin) return;
  isWork = true;
  coffin->StopTransform();
  engine::Transform& entry = m_StartPoint ? *m_StartPoint : transform();
  coffin->transform().SetParent(&entry);
  coffin->FlyToTheTarget(entry.Position(), [this, coffin] { ConveyorBelt(*coffin); });
}

void Incinerator::ConveyorBelt(Coffin& coffin) {
  if (obj_Transform)
    engine::Engine::Current()
        .Tweens()
        .LocalMoveY(*obj_Transform, kDoorOpenY, kDoorSeconds)
        .SetEase(engine::Ease::Linear);
  const engine::Vector3 end = m_EndPoint ? m_EndPoint->Position() : transform().Position();
  coffin.MoveToTarget(end, kSlideSeconds, [this, target = &coffin] { Cremation(*target); });
}

void Incinerator::Cremation(Coffin& coffin) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  auto burn = [this, target = &coffin] {
    // The counted value is unused; the tween serves as a 0.7 s timer.
    engine::Engine::Current()
        .Tweens()
        .IntValue(0, 1, kBurnSeconds, [](int) {})
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, target] {
          target->MyReset();
          if (GameManager* gm = GameManager::Instance) gm->Statistics().Cremation();
          if (m_CineraryCasketManager) m_CineraryCasketManager->AddCineraryCasket();
          // Cleared last, so the next MyUpdate tests isMax after this urn has been added.
          isWork = false;
        });
  };
  if (!obj_Transform) {
    // With no door the same 0.3 s still pass, so a coffin takes equally long.
    tweens.Delay(kDoorSeconds, burn);
    return;
  }
  tweens.LocalMoveY(*obj_Transform, kDoorClosedY, kDoorSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(burn);
}
