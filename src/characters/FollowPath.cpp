#include "characters/FollowPath.h"

#include "characters/PathDefine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

void FollowPath::Reflect(engine::FieldVisitor& v) {
  v("path", path);
  v("repeatType", repeatType);
  v("moveType", moveType);
  v("isMove", isMove);
  v("moveSpeed", moveSpeed);
  v("delayTime", delayTime);
  v("JudgeDistance", JudgeDistance);
}

void FollowPath::Start() { ResetRoute(); }

void FollowPath::ReStart() {
  ResetRoute();
  isMove = true;
}

// An empty route counts as none: there is no point 0 to stand on.
void FollowPath::ResetRoute() {
  index = -1;
  waitTime = delayTime;
  addNum = 1;
  self_ = &transform();
  if (!path || path->Count() == 0) return;
  index = 0;
  nextPoint = path->pathPoints[0];
  self_->SetPosition(path->Point(0));
}

// The wait check comes first and uses >= 0, so even a delay of 0 spends one frame waiting.
void FollowPath::Update() {
  if (waitTime >= 0.0f) {
    waitTime -= engine::Time::DeltaTime();
    return;
  }
  if (!path || !isMove || !nextPoint) return;
  StepTowardNextPoint(engine::Time::DeltaTime());
  nowDistance = engine::Vector3::Distance(self_->Position(), nextPoint->Position());
  if (nowDistance <= JudgeDistance) PointReached();
}

void FollowPath::StepTowardNextPoint(float deltaTime) {
  engine::Vector3 position = self_->Position();
  engine::Vector3 target = nextPoint->Position();
  if (moveType == MoveType::MoveTowards) {
    self_->SetPosition(engine::Vector3::MoveTowards(position, target, moveSpeed * deltaTime));
  } else {
    float t = engine::Mathf::Clamp01(moveSpeed * deltaTime);
    self_->SetPosition(position + (target - position) * t);
  }
}

void FollowPath::PointReached() {
  index += addNum;
  if (index >= path->Count()) {
    LastPointReached();
  } else if (index <= 0) {  // the turn at the start of a ping-pong: no callback
    addNum = 1;
    index = 0;
  }
  nextPoint = path->pathPoints[static_cast<std::size_t>(index)];
}

void FollowPath::LastPointReached() {
  switch (repeatType) {
    case RepeatType::SimpleRepeat:
      addNum = 1;
      index = 0;
      self_->SetPosition(path->Point(0));
      break;
    case RepeatType::PingPong:
      addNum = -1;
      index = path->Count() - 1;  // the point just reached: the next step turns back
      break;
    case RepeatType::Single:
      index = 0;
      addNum = 1;
      isMove = false;
      break;
  }
  if (OnMoveEnd) OnMoveEnd(gameObject());
}
