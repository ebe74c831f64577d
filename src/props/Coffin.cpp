/*
 * Moves a coffin with tweens and reports the end of each flight through the caller's action. The
 * straight move and the drop carry that action inside the tween. The arc keeps its end, height,
 * duration and action in members, which ArcStep reads at each update and ArcLanded at the end, so
 * a coffin can have only one arc at a time.
 */
#include "props/Coffin.h"

#include <algorithm>
#include <utility>

#include "core/AssetsPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TweenEngine.h"

namespace {

engine::TweenEngine& Tweens() { return engine::Engine::Current().Tweens(); }

}  // namespace

void Coffin::MoveToTarget(engine::Vector3 endPos, float movingTime, Action action) {
  Tweens()
      .Move(transform(), endPos, movingTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([done = std::move(action)] {
        // An empty action is allowed; calling an empty std::function would throw.
        if (done) done();
      });
}

void Coffin::FlyToTheTarget(engine::Vector3 endPos, Action action) {
  Tweens()
      .LocalRotate(transform(), engine::Quaternion::Identity(), kDropSeconds)
      .SetEase(engine::Ease::Linear);
  Tweens()
      .Move(transform(), endPos, kDropSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([done = std::move(action)] {
        if (done) done();
      });
}

void Coffin::NewFlyToTheTarget(engine::Vector3 endPos, Action action, int index, float time) {
  arcEnd_ = endPos;
  arcHeight_ = static_cast<float>(index);
  arcSeconds_ = time;
  arcAction_ = std::move(action);
  Tweens()
      .FloatValue(0.0f, 1.0f, time, [this](float v) { ArcStep(v); })
      .SetEase(engine::Ease::Linear)
      .SetTarget(&gameObject())
      .OnComplete([this] { ArcLanded(); });
}

void Coffin::ArcStep(float v) {
  engine::Transform& t = transform();
  // The step starts from the current position, not the launch point, so progress compounds.
  // Leaving the lift aside, with 10 m to go v = 0.2 covers 2 m, then v = 0.4 covers 3.2 m of the
  // remaining 8. At v = 1 the coffin is exactly at arcEnd_, whatever came before.
  t.SetPosition(Parabola(t.Position(), arcEnd_, arcHeight_, v));
  Tweens()
      .LocalRotate(t, engine::Quaternion::Identity(), arcSeconds_)
      .SetEase(engine::Ease::Linear);
}

void Coffin::ArcLanded() {
  engine::Transform& t = transform();
  t.SetLocalPosition({0.0f, t.LocalPosition().y, 0.0f});
  t.SetLocalRotation(engine::Quaternion::Identity());
  // The action may start the next flight of this coffin, which sets a new one.
  Action done = std::move(arcAction_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. This must
  // precede the call, or it would wipe the action of an arc started there.
  arcAction_ = nullptr;
  if (done) done();
}

engine::Vector3 Coffin::Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                 float t) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector3 along = start + (end - start) * clamped;
  // The lift is 0 at both ends and peaks at t = 0.5, where 4 * height * 0.25 equals height.
  return along + engine::Vector3{0.0f, 4.0f * height * (t - t * t), 0.0f};
}

void Coffin::StopTransform() { Tweens().KillTarget(gameObject(), false); }

// Flights are not stopped here, so a coffin still in the air needs StopTransform first.
void Coffin::MyReset() { AssetsPool::Instance().Recovery(gameObject().Name(), gameObject()); }
