#pragma once
// A corpse: handed from a hearse to a hearse porter, carried to a conveyor
// belt, flown onto the belt and consumed at its entry point, where the belt
// makes a coffin. It has no behaviour beyond its two flights, started by the
// side that takes it. Pooled.
#include <functional>

#include "characters/MyPath.h"
#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

class Corpse : public PropsBase {
 public:
  using Action = std::function<void()>;

  static constexpr float kArcSeconds = 0.3f;  // length of the arc between two holders

  // Pick-up: the corpse flies from startPos (the hearse) onto the carry anchor
  // of porter id and rides with it; the porter's slot is taken as the flight
  // starts.
  void FlyToTheTarget(engine::Vector3 startPos, int id);
  // Onto a belt (the caller has parented the corpse under the belt's corpse
  // point endPos): arc to endPos, then a linear ride of movingTime seconds to
  // newEndPos, then action, then back to the pool.
  void FlyToTheTarget(engine::Vector3 endPos, engine::Vector3 newEndPos, float movingTime,
                      Action action);

  // The steps of the two flights.
  void PositionReset(const MyPath::Points& position);
  void NewPositionReset(const MyPath::Points& position, engine::Vector3 endPos, float movingTime,
                        Action action);
  void MoveToTarget(engine::Vector3 endPos, float movingTime, Action action);

  // Back to the pool under the object's name.
  void MyReset() override;

 private:
  void SettleOnAnchor();

  // The ride that follows the arc onto a belt, and what runs at its end.
  engine::Vector3 rideEnd_;
  float rideSeconds_ = 0.0f;
  Action rideAction_;
};
