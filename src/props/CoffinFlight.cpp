/*
 * Flies coffins through static functions that keep no state of their own: what a flight needs
 * travels in its callbacks. Drop leaves the motion to two tweens, while Arc sets the position
 * itself at each update with a point from Parabola. Arc's callbacks hold a plain pointer to the
 * coffin's transform, so the coffin has to exist until it lands.
 */
#include "props/CoffinFlight.h"

#include <algorithm>
#include <utility>

#include "core/AssetsPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"
#include "props/Coffin.h"

void CoffinFlight::Drop(Coffin& coffin, engine::Vector3 endPos, std::function<void()> action) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  engine::Transform& t = coffin.transform();
  tweens.LocalRotate(t, engine::Quaternion::Identity(), kDropSeconds).SetEase(engine::Ease::Linear);
  tweens.Move(t, endPos, kDropSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([action = std::move(action)] {
        if (action) action();
      });
}

void CoffinFlight::Arc(Coffin& coffin, engine::Vector3 endPos, float height, float seconds,
                       std::function<void()> action) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  engine::Transform* t = &coffin.transform();
  tweens
      .FloatValue(0.0f, 1.0f, seconds,
                  [t, endPos, height, seconds](float v) {
                    // Each point is measured from where the last update left the coffin, so it
                    // closes in faster than v alone suggests and reaches endPos exactly at v = 1,
                    // where the lift is 0.
                    t->SetPosition(Parabola(t->Position(), endPos, height, v));
                    engine::Engine::Current()
                        .Tweens()
                        .LocalRotate(*t, engine::Quaternion::Identity(), seconds)
                        .SetEase(engine::Ease::Linear);
                  })
      .SetEase(engine::Ease::Linear)
      .OnComplete([t, action = std::move(action)] {
        const engine::Vector3 local = t->LocalPosition();
        t->SetLocalPosition({0.0f, local.y, 0.0f});
        // Rotation tweens begun by the last updates may still be running; this sets the final
        // rotation before the action sees the coffin.
        t->SetLocalRotation(engine::Quaternion::Identity());
        if (action) action();
      });
}

engine::Vector3 CoffinFlight::Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                       float t) {
  // Only the travel along the line is held; the lift below uses t as given. With height 2 and t =
  // 0.25 the lift is 4 * 2 * 0.1875 = 1.5 m.
  const float held = std::clamp(t, 0.0f, 1.0f);
  engine::Vector3 p = start + (end - start) * held;
  p.y += 4.0f * height * (t - t * t);
  return p;
}

void CoffinFlight::Recover(Coffin& coffin) {
  engine::GameObject& object = coffin.gameObject();
  // Ends tweens bound to the coffin before it is pooled. An arc's value tween is not bound to it,
  // so a coffin in an arc should land before it is recovered.
  engine::Engine::Current().Tweens().KillTarget(object, false);
  AssetsPool::Instance().Recovery(object.Name(), object);
}
