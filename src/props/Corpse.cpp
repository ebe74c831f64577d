/*
 * Flies a corpse along a short arc and, on a belt, moves it on in a straight line before pooling
 * it. Each stage starts when the tween before it completes: arc, settling on the parent, ride,
 * action, pool. The ride members carry the data across these callbacks, so a corpse can hold one
 * ride at a time.
 */
#include "props/Corpse.h"

#include <string>
#include <utility>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "core/AssetsPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TweenEngine.h"

namespace {

engine::TweenEngine& Tweens() { return engine::Engine::Current().Tweens(); }

// The arc-path tween: straight segments through the five points, 0.3 s, linear.
engine::Tween ArcTween(engine::Transform& t, const MyPath::Points& points) {
  return Tweens()
      .MovePath(t, points, Corpse::kArcSeconds, engine::TweenEngine::kDefaultPathResolution)
      .SetEase(engine::Ease::Linear);
}

}  // namespace

void Corpse::FlyToTheTarget(engine::Vector3 startPos, int id) {
  Character* const* entry = CharacterManager::Instance
                                ? CharacterManager::Instance->CharacterDictionary.Find(id)
                                : nullptr;
  Character* porter = entry ? *entry : nullptr;
  if (!porter || !porter->m_CorpsePos) {
    // A porter that left (or lacks its anchor) cannot take the corpse: it goes
    // back unused.
    engine::Engine::Current().Log().Write("warning: corpse for porter " + std::to_string(id) +
                                          ", who has no carry point; corpse returned");
    MyReset();
    return;
  }
  transform().SetParent(porter->m_CorpsePos);
  // The arc ends where the anchor is now. A porter may walk on during the 0.3 s, and
  // SettleOnAnchor closes that gap at the end.
  PositionReset(MyPath::MyDOPath(startPos, porter->m_CorpsePos->Position(), gameObject()));
  // The slot counts from the start of the flight, not its end.
  porter->EquipmentProps();
}

void Corpse::FlyToTheTarget(engine::Vector3 endPos, engine::Vector3 newEndPos, float movingTime,
                            Action action) {
  NewPositionReset(MyPath::MyDOPath(transform().Position(), endPos, gameObject()), newEndPos,
                   movingTime, std::move(action));
}

void Corpse::PositionReset(const MyPath::Points& position) {
  ArcTween(transform(), position).OnComplete([this] { SettleOnAnchor(); });
}

void Corpse::NewPositionReset(const MyPath::Points& position, engine::Vector3 endPos,
                              float movingTime, Action action) {
  // The arc's callback captures only this, so the ride's data waits in members and must stay
  // untouched until the arc ends.
  rideEnd_ = endPos;
  rideSeconds_ = movingTime;
  rideAction_ = std::move(action);
  ArcTween(transform(), position).OnComplete([this] {
    // Settling first makes the ride start exactly at the parent's position.
    SettleOnAnchor();
    MoveToTarget(rideEnd_, rideSeconds_, std::move(rideAction_));
  });
}

void Corpse::MoveToTarget(engine::Vector3 endPos, float movingTime, Action action) {
  rideAction_ = std::move(action);
  Tweens().Move(transform(), endPos, movingTime).SetEase(engine::Ease::Linear).OnComplete([this] {
    // The action leaves the member before it runs, so a pooled corpse keeps no old callback.
    Action done = std::move(rideAction_);
    rideAction_ = nullptr;
    if (done) done();
    // Pooling comes last, after the action, since a pooled object may be handed out again.
    MyReset();
  });
}

void Corpse::SettleOnAnchor() {
  // Local zero is the parent's own position, so the parent has to be set before the flight begins.
  transform().SetLocalPosition(engine::Vector3::Zero());
  transform().SetLocalRotation(engine::Quaternion::Identity());
}

void Corpse::MyReset() { AssetsPool::Instance().Recovery(gameObject().Name(), gameObject()); }
