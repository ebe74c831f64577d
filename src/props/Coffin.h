#pragma once
// A coffin: made by a belt, piled beside it, carried in stacks by the player
// and the staff, laid in a grave-pit or incinerator queue. It has no behaviour
// of its own beyond its flights, which the side that takes it starts through
// the operations below. Pooled: MyReset hands the object back under its own
// name and clears nothing else.
//
// Design note. The arc (NewFlyToTheTarget) is a value tween v 0 -> 1; each
// update moves the coffin from where the previous update left it toward the end
// by the fraction v, lifted by the parabola term, and starts a fresh
// rotation-to-identity tween. The value tween is bound to the coffin's object,
// so StopTransform (and a hand-over, which calls it) also stops an arc still in
// the air: a coffin is never pulled by two flights at once.
#include <functional>

#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

class Coffin : public PropsBase {
 public:
  using Action = std::function<void()>;

  static constexpr float kDropSeconds = 0.3f;  // length of a drop into a slot
  static constexpr float kStackStep = 0.5f;    // metres between coffins of a column

  // Straight move of the world position, linear, then action.
  void MoveToTarget(engine::Vector3 endPos, float movingTime, Action action);
  // Drop into a slot: rotation to identity (linear) and the world position to
  // endPos with an out-back ease, both 0.3 s; action at the end of the move.
  void FlyToTheTarget(engine::Vector3 endPos, Action action);
  // Arc of height index metres lasting time seconds; at the end local x and z
  // are 0 (local y kept), local rotation identity, then action.
  void NewFlyToTheTarget(engine::Vector3 endPos, Action action, int index, float time);
  // One point of the arc: start to end with t clamped to [0, 1], lifted by
  // 4 height (t - t^2) computed with the unclamped t.
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height,
                                  float t);
  // Kills, without completing them, every tween bound to the coffin's object.
  void StopTransform();
  // Back to the pool under the object's name.
  void MyReset() override;

 private:
  void ArcStep(float v);
  void ArcLanded();

  engine::Vector3 arcEnd_;
  float arcHeight_ = 0.0f;
  float arcSeconds_ = 0.0f;
  Action arcAction_;
};
