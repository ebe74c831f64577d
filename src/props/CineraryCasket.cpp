/*
 * Sets the urn's look and flies it with tweens on its own transform. A flight is two tweens of
 * equal length started together, and the caller's action hangs on the end of the move, not of the
 * turn.
 */
#include "props/CineraryCasket.h"

#include <utility>

#include "core/AssetsPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TweenEngine.h"

void CineraryCasket::Reflect(engine::FieldVisitor& v) {
  v("m_Scene0", m_Scene0);
  v("m_Scene1", m_Scene1);
}

void CineraryCasket::OnEnable() {
  // A pooled urn is enabled again on each reuse; the flag makes those later calls return here.
  if (lookChosen_) return;
  lookChosen_ = true;
  if (m_Scene0) m_Scene0->SetActive(false);
  if (m_Scene1) m_Scene1->SetActive(true);
}

void CineraryCasket::FlyToTheTarget(engine::Vector3 endPos, float time, Action action) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  engine::Transform* t = &transform();
  tweens.LocalRotate(*t, engine::Quaternion::Identity(), time).SetEase(engine::Ease::Linear);
  tweens.Move(*t, endPos, time)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([t, done = std::move(action)] {
        const engine::Vector3 local = t->LocalPosition();
        // The move ran in world space, so this centres the urn under the parent it has on landing.
        // It comes before the action, which may move the urn again.
        t->SetLocalPosition({0.0f, local.y, 0.0f});
        if (done) done();
      });
}

void CineraryCasket::StopTransform() {
  engine::Engine::Current().Tweens().KillTarget(gameObject(), false);
}

void CineraryCasket::MyReset() {
  // Flights end before the recovery, or an old tween could still move an urn that has been handed
  // out again.
  StopTransform();
  engine::GameObject& object = gameObject();
  AssetsPool::Instance().Recovery(object.Name(), object);
}
