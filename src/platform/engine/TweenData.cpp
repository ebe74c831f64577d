#include "platform/engine/TweenData.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
float& AxisOf(Vector3& v, TweenAxis axis) {
  switch (axis) {
    case TweenAxis::Y:
      return v.y;
    case TweenAxis::Z:
      return v.z;
    default:
      return v.x;
  }
}
}  // namespace

void TweenData::Prepare(TweenKind newKind, TweenSpace newSpace, GameObject* newTarget,
                        float seconds) {
  kind = newKind;
  space = newSpace;
  axis = TweenAxis::All;
  ease = Ease::OutQuad;
  ignoreTimeScale = false;
  begun = false;
  resolution = 10;
  target = newTarget;
  duration = std::max(seconds, 0.0f);
  elapsed = 0.0;
  path.clear();
}

void TweenData::SetWaypoints(std::span<const Vector3> points) {
  path.clear();
  path.push_back({});  // the start, known at the first update
  for (Vector3 p : points) path.push_back({p, 0.0f});
}

void TweenData::ReleaseCallbacks() {
  onUpdate.Reset();
  onComplete.Reset();
  onFloat.Reset();
  onInt.Reset();
}

void TweenData::BeginIfNeeded() {
  if (begun) return;
  begun = true;
  switch (kind) {
    case TweenKind::Position:
      if (axis == TweenAxis::All) {
        fromVector = CurrentPosition();
      } else {
        Vector3 p = CurrentPosition();
        fromValue = AxisOf(p, axis);
      }
      break;
    case TweenKind::Path:
      path.front().position = CurrentPosition();
      MeasurePath();
      break;
    case TweenKind::Rotation:
      fromRotation = CurrentRotation();
      break;
    case TweenKind::Scale:
      fromVector = Target().LocalScale();
      break;
    case TweenKind::FloatValue:
    case TweenKind::IntValue:
      break;  // their start is given when they are made
  }
}

void TweenData::Apply(float eased) {
  switch (kind) {
    case TweenKind::Position:
      if (axis == TweenAxis::All)
        SetPosition(Vector3::LerpUnclamped(fromVector, toVector, eased));
      else
        SetAxis(Mathf::LerpUnclamped(fromValue, toValue, eased));
      break;
    case TweenKind::Path:
      SetPosition(PathPosition(eased));
      break;
    case TweenKind::Rotation:
      SetRotation(Quaternion::SlerpUnclamped(fromRotation, toRotation, eased));
      break;
    case TweenKind::Scale:
      Target().SetLocalScale(Vector3::LerpUnclamped(fromVector, toVector, eased));
      break;
    case TweenKind::FloatValue:
      if (onFloat) onFloat(Mathf::LerpUnclamped(fromValue, toValue, eased));
      break;
    case TweenKind::IntValue:
      if (onInt) {
        double value = fromInt + (static_cast<double>(toInt) - fromInt) * eased;
        onInt(static_cast<int>(std::lround(value)));
      }
      break;
  }
}

void TweenData::ApplyEnd() {
  switch (kind) {
    case TweenKind::Position:
      if (axis == TweenAxis::All)
        SetPosition(toVector);
      else
        SetAxis(toValue);
      break;
    case TweenKind::Path:
      SetPosition(path.back().position);
      break;
    case TweenKind::Rotation:
      SetRotation(toRotation);
      break;
    case TweenKind::Scale:
      Target().SetLocalScale(toVector);
      break;
    case TweenKind::FloatValue:
      if (onFloat) onFloat(toValue);
      break;
    case TweenKind::IntValue:
      if (onInt) onInt(toInt);
      break;
  }
}

Transform& TweenData::Target() const { return target->transform(); }

Vector3 TweenData::CurrentPosition() const {
  return space == TweenSpace::World ? Target().Position() : Target().LocalPosition();
}

void TweenData::SetPosition(Vector3 p) const {
  if (space == TweenSpace::World)
    Target().SetPosition(p);
  else
    Target().SetLocalPosition(p);
}

void TweenData::SetAxis(float value) const {
  Vector3 p = CurrentPosition();
  AxisOf(p, axis) = value;
  SetPosition(p);
}

Quaternion TweenData::CurrentRotation() const {
  return space == TweenSpace::World ? Target().Rotation() : Target().LocalRotation();
}

void TweenData::SetRotation(Quaternion q) const {
  if (space == TweenSpace::World)
    Target().SetRotation(q);
  else
    Target().SetLocalRotation(q);
}

void TweenData::MeasurePath() {
  float distance = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    distance += Vector3::Distance(path[i - 1].position, path[i].position);
    path[i].distance = distance;
  }
}

// Constant speed along the straight segments: the eased fraction of the whole length.
// Overshoot past the ends (OutBack) continues along the first or last segment.
Vector3 TweenData::PathPosition(float eased) const {
  if (path.size() < 2 || path.back().distance <= 0.0f) return path.back().position;
  const float total = path.back().distance;
  const float wanted = eased * total;
  std::size_t i = 1;
  while (i + 1 < path.size() && path[i].distance < wanted) ++i;
  // Segments of zero length before the wanted distance are skipped by the loop above
  // unless they are the last one; a zero-length last segment ends on its point.
  const PathPoint& a = path[i - 1];
  const PathPoint& b = path[i];
  const float length = b.distance - a.distance;
  if (length <= 0.0f) return b.position;
  return Vector3::LerpUnclamped(a.position, b.position, (wanted - a.distance) / length);
}

}  // namespace engine
