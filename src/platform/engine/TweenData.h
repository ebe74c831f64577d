#pragma once
// One record of the tween pool: what the tween animates, how far it has got and its
// callbacks. TweenEngine owns the records and decides when they run; this class only knows
// how to apply a tween to its object. Records are reused: Prepare clears one for a new tween;
// short paths live inside the record and a long path's buffer keeps its capacity, so a warm
// pool allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Transform;

enum class TweenKind : std::uint8_t { Position, Path, Rotation, Scale, FloatValue, IntValue };
enum class TweenSpace : std::uint8_t { World, Local };
// Which components of a position move: all of them, or one (the others stay as they are at
// each update, so other code may move them meanwhile).
enum class TweenAxis : std::uint8_t { All, X, Y, Z };

enum class TweenLife : std::uint8_t {
  Free,     // in the free list
  Running,  // created, not yet completed or killed
  Dead,     // completed or killed; retired to the free list once no callback of it runs
};

class TweenData {
 public:
  // A point of a path tween and its distance along the path from the start, in metres.
  struct PathPoint {
    Vector3 position;
    float distance = 0.0f;
  };

  // Path points a record holds in itself: the start and up to seven waypoints (the game's
  // arc flights use five). Longer paths use a buffer that grows once and keeps its size.
  static constexpr std::size_t kInlinePathPoints = 8;

  // Clears the record for a new tween of seconds (negative counts as 0) with the default
  // settings: OutQuad, scaled time, no callbacks.
  void Prepare(TweenKind kind, TweenSpace space, GameObject* target, float seconds);
  // Path tweens: the points to pass, in order (the start is where the object is when the
  // tween begins).
  void SetWaypoints(std::span<const Vector3> points);
  // Drops the callbacks (and whatever they captured) of a finished tween.
  void ReleaseCallbacks();

  // Captures the start values from the object, once, at the tween's first update.
  void BeginIfNeeded();
  // Applies the eased fraction of the change (may lie outside [0, 1] for OutBack).
  void Apply(float eased);
  // Applies the exact end value.
  void ApplyEnd();

  // Identity and scheduling (TweenEngine's bookkeeping).
  TweenLife life = TweenLife::Free;
  std::uint32_t generation = 0;
  std::uint32_t index = 0;     // of this record in the pool
  int callDepth = 0;           // callbacks of this record on the stack right now
  long long createdFrame = 0;  // engine frame number at creation; first update is later

  // Settings.
  TweenKind kind = TweenKind::Position;
  TweenSpace space = TweenSpace::World;
  TweenAxis axis = TweenAxis::All;
  Ease ease = Ease::OutQuad;
  bool ignoreTimeScale = false;
  bool begun = false;
  int resolution = 10;  // samples per path segment; linear segments are exact at any value
  GameObject* target = nullptr;
  float duration = 0.0f;         // seconds
  double inverseDuration = 0.0;  // 1 / duration (0 for a zero-length tween), per second
  double elapsed = 0.0;          // seconds; double so that long delays end on the due frame
  std::size_t pathSize = 0;      // points of a path tween, the start included

  // From and to. Positions and scales use the vectors (single-axis moves the scalars),
  // rotations the quaternions, value tweens the scalars or the ints.
  Vector3 fromVector{};
  Vector3 toVector{};
  Quaternion fromRotation{};
  Quaternion toRotation{};
  float fromValue = 0.0f;
  float toValue = 0.0f;
  int fromInt = 0;
  int toInt = 0;
  // Rotations: the short-way target and its angle from the start, fixed at the first update
  // so that each update costs two sines.
  Quaternion slerpTo{};
  float slerpAngle = 0.0f;    // radians
  float slerpInvSine = 0.0f;  // 1 / sin(slerpAngle); 0 when the ends are too close to slerp

  TweenCallback onUpdate;
  TweenCallback onComplete;
  FloatSetter onFloat;
  IntSetter onInt;

 private:
  Transform& Target() const;
  Vector3 CurrentPosition() const;
  void SetPosition(Vector3 p) const;
  void SetAxis(float value) const;
  Quaternion CurrentRotation() const;
  void SetRotation(Quaternion q) const;
  Vector3 PathPosition(float eased) const;
  void MeasurePath();
  void BeginRotation();
  Quaternion RotationAt(float eased) const;
  // Path tweens: the start (filled at the first update) and then every waypoint.
  std::span<PathPoint> Path();
  std::span<const PathPoint> Path() const;

  std::array<PathPoint, kInlinePathPoints> inlinePath_{};
  std::vector<PathPoint> longPath_;
};

}  // namespace engine
