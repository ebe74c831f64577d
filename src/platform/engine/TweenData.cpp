/*
 * Turns an eased fraction into a position, rotation, scale or setter call for one tween, choosing
 * by kind at each stage. Prepare comes first, then SetWaypoints for a path. BeginIfNeeded has to
 * run before the first Apply, because it captures the start values and works out the path
 * distances and rotation angle that Apply reads. ApplyEnd writes the stored end value instead of
 * interpolating, so rounding cannot leave the tween slightly off.
 */
#include "platform/engine/TweenData.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
// Returns a reference, so one helper serves both reading and writing a component. All shares the
// default branch with X; callers handle All before they get here.
float& AxisOf(Vector3& v, TweenAxis axis) {
  switch (axis) {
    case TweenAxis::Y: return v.y;
    case TweenAxis::Z: return v.z;
    default: return v.x;
  }
}
}  // namespace

// Resets settings and progress only. The from and to values, the callbacks and the engine's
// bookkeeping fields keep what they held.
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
  // A length of 0.25 s gives 4.0; zero or negative seconds give 0 instead of a division by zero.
  inverseDuration = duration > 0.0f ? 1.0 / duration : 0.0;
  elapsed = 0.0;
  pathSize = 0;
}

void TweenData::SetWaypoints(std::span<const Vector3> points) {
  // Must be set before Path is called, which picks the buffer by this size: 7 waypoints make 8
  // points and stay inline, 8 make 9 and go to longPath_.
  pathSize = points.size() + 1;  // the start, known at the first update, then the points
  if (pathSize > kInlinePathPoints) longPath_.resize(pathSize);
  std::span<PathPoint> path = Path();
  for (std::size_t i = 0; i < points.size(); ++i) path[i + 1] = {points[i], 0.0f};
}

std::span<TweenData::PathPoint> TweenData::Path() {
  if (pathSize > kInlinePathPoints) return {longPath_.data(), pathSize};
  return {inlinePath_.data(), pathSize};
}

std::span<const TweenData::PathPoint> TweenData::Path() const {
  if (pathSize > kInlinePathPoints) return {longPath_.data(), pathSize};
  return {inlinePath_.data(), pathSize};
}

void TweenData::ReleaseCallbacks() {
  onUpdate.Reset();
  onComplete.Reset();
  onFloat.Reset();
  onInt.Reset();
}

void TweenData::BeginIfNeeded() {
  if (begun) return;
  // Set once, so later updates do not take a half-moved object as the start.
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
      Path().front().position = CurrentPosition();
      MeasurePath();
      break;
    case TweenKind::Rotation: BeginRotation(); break;
    case TweenKind::Scale: fromVector = Target().LocalScale(); break;
    case TweenKind::FloatValue:
    case TweenKind::IntValue: break;  // their start is given when they are made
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
    case TweenKind::Path: SetPosition(PathPosition(eased)); break;
    case TweenKind::Rotation: SetRotation(RotationAt(eased)); break;
    case TweenKind::Scale:
      Target().SetLocalScale(Vector3::LerpUnclamped(fromVector, toVector, eased));
      break;
    case TweenKind::FloatValue:
      if (onFloat) onFloat(Mathf::LerpUnclamped(fromValue, toValue, eased));
      break;
    case TweenKind::IntValue:
      if (onInt) {
        // Computed in double, so the difference of two distant ints cannot overflow. From 0 to 10
        // at 0.25 gives 2.5, which lround takes away from zero to 3.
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
    case TweenKind::Path: SetPosition(Path().back().position); break;
    // Uses toRotation as given, not slerpTo, which may be its negated twin for the same
    // orientation.
    case TweenKind::Rotation: SetRotation(toRotation); break;
    case TweenKind::Scale: Target().SetLocalScale(toVector); break;
    case TweenKind::FloatValue:
      if (onFloat) onFloat(toValue);
      break;
    case TweenKind::IntValue:
      if (onInt) onInt(toInt);
      break;
  }
}

// Dereferences target unchecked, so the position, path, rotation and scale kinds need one. Value
// tweens never come here and may have none.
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

// Spherical interpolation the short way round, as Quaternion::SlerpUnclamped, with the
// angle worked out once. Ends closer than about 3.6 degrees interpolate linearly.
void TweenData::BeginRotation() {
  fromRotation = CurrentRotation();
  slerpTo = toRotation;
  float d = Quaternion::Dot(fromRotation, slerpTo);
  // A quaternion and its negation are the same rotation; a negative dot means the given sign would
  // turn the long way round.
  if (d < 0.0f) {
    slerpTo = {-slerpTo.x, -slerpTo.y, -slerpTo.z, -slerpTo.w};
    d = -d;
  }
  // Rounding can push the dot just above 1, where acos would return NaN. The angle is half the
  // turn: ends 90 degrees apart give 45.
  slerpAngle = std::acos(std::min(d, 1.0f));
  // Zero tells RotationAt to keep its linear weights and avoids dividing by a sine close to 0.
  slerpInvSine = d > 0.9995f ? 0.0f : 1.0f / std::sin(slerpAngle);
}

// Unnormalised: setting a rotation normalises it.
Quaternion TweenData::RotationAt(float eased) const {
  const Quaternion& a = fromRotation;
  const Quaternion& b = slerpTo;
  float wa = 1.0f - eased;
  float wb = eased;
  if (slerpInvSine != 0.0f) {
    // Halfway through a 90 degree turn both weights are sin(22.5) / sin(45), about 0.541.
    wa = std::sin(wa * slerpAngle) * slerpInvSine;
    wb = std::sin(wb * slerpAngle) * slerpInvSine;
  }
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Stores running totals: points at 0, 3 and 7 metres along a line get distances 0, 3 and 7. The
// first point's distance is never written and keeps its initial 0, which PathPosition relies on.
void TweenData::MeasurePath() {
  std::span<PathPoint> path = Path();
  float distance = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    distance += Vector3::Distance(path[i - 1].position, path[i].position);
    path[i].distance = distance;
  }
}

// Constant speed along the straight segments: the eased fraction of the whole length.
// Overshoot past the ends (OutBack) continues along the first or last segment.
Vector3 TweenData::PathPosition(float eased) const {
  std::span<const PathPoint> path = Path();
  // A path with no waypoints or no length has nothing to divide by, so it rests on its last point.
  if (path.size() < 2 || path.back().distance <= 0.0f) return path.back().position;
  const float total = path.back().distance;
  const float wanted = eased * total;
  // With distances 0, 3 and 7, eased 0.5 wants 3.5 and stops at the second segment, (3.5 - 3) / 4
  // = 0.125 of the way in. Eased 1.1 wants 7.7, stays on that last segment and gives 1.175, past
  // its end; a negative value stays on the first.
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
