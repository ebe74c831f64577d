#pragma once
// The tween engine: moves, path moves, rotations, scales, value tweens and delays, driven once
// per frame by the engine (frame stage 5; every callback fires there).
//
// Design note.
// - Timing. A tween records the engine frame it was made in and is first updated in a later
//   frame, so nothing ever runs inside the call that made it: a zero-length tween or a zero
//   delay completes in the next frame. Start values (where the object is) are taken at that
//   first update. Each update adds the frame's scaled time (or unscaled, when asked) and
//   completes the tween once elapsed >= duration, landing exactly on the end value.
// - Pool. Records live in fixed chunks that never move, reused through a free list; a
//   record's generation goes up when its tween ends, so old handles stop matching. Callbacks
//   are stored inline (InlineFunction), path points in a per-record buffer that keeps its
//   capacity: once warm, making and finishing tweens allocates nothing.
// - Order and re-entrancy. Running tweens are updated in creation order. Callbacks may make
//   tweens (they wait for the next frame), kill any tween (it never fires again) or kill
//   everything. A finished record is retired to the free list (its callbacks destroyed) as
//   soon as none of its own callbacks is running, so a callback is never destroyed while it
//   runs and the pool holds little more than the tweens in play. The running list keeps
//   (index, generation) entries: an entry whose record has moved on is skipped, and dropped
//   once no pass iterates the list.
// - Targets. A tween bound to an object is killed without completing when that object is
//   destroyed (the world calls KillTarget), so no tween touches a freed object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenData.h"
#include "platform/engine/Vector3.h"

namespace engine {

class EngineTime;
class GameObject;
class Transform;

class TweenEngine {
 public:
  // Reads the frame number from the engine's clock.
  explicit TweenEngine(const EngineTime& time);
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;
  ~TweenEngine();

  // Moves of the world position (Move...) or of the local position (LocalMove...), to a point
  // in seconds. The X/Y/Z variants move one axis and leave the others as they are.
  Tween Move(Transform& transform, Vector3 to, float seconds);
  Tween MoveX(Transform& transform, float to, float seconds);
  Tween MoveY(Transform& transform, float to, float seconds);
  Tween MoveZ(Transform& transform, float to, float seconds);
  Tween LocalMove(Transform& transform, Vector3 to, float seconds);
  Tween LocalMoveX(Transform& transform, float to, float seconds);
  Tween LocalMoveY(Transform& transform, float to, float seconds);
  Tween LocalMoveZ(Transform& transform, float to, float seconds);

  // Path moves through points in order, along straight segments at constant speed, from
  // where the object is when the tween begins. resolution is the number of samples per
  // segment (straight segments are exact at any resolution). World or local points.
  static constexpr int kDefaultPathResolution = 10;
  Tween MovePath(Transform& transform, std::span<const Vector3> points, float seconds,
                 int resolution = kDefaultPathResolution);
  Tween LocalMovePath(Transform& transform, std::span<const Vector3> points, float seconds,
                      int resolution = kDefaultPathResolution);

  // Rotations of the world or local rotation, to a rotation or to Euler angles in degrees,
  // the short way round.
  Tween Rotate(Transform& transform, Quaternion to, float seconds);
  Tween Rotate(Transform& transform, Vector3 eulerDegrees, float seconds);
  Tween LocalRotate(Transform& transform, Quaternion to, float seconds);
  Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float seconds);

  // The local scale, to a scale or to a uniform factor.
  Tween Scale(Transform& transform, Vector3 to, float seconds);
  Tween Scale(Transform& transform, float to, float seconds);

  // Value tweens: onValue hears the value at every update (ints rounded to nearest) and
  // the exact to at the end. Bound to no object unless SetTarget says so.
  Tween FloatValue(float from, float to, float seconds, FloatSetter onValue);
  Tween IntValue(int from, int to, float seconds, IntSetter onValue);

  // Runs action once, seconds of game time from now, from the tween update of the first
  // frame at or after the due time: never inside this call, even for 0 or less. An int value
  // tween 0 -> 1 with default settings that calls action on completion.
  Tween Delay(float seconds, TweenCallback action);

  // Kills every tween bound to target; with complete, each first jumps to its end value and
  // fires its callbacks. Returns how many were killed.
  int KillTarget(const GameObject& target, bool complete);
  // Kills every tween without completing it (a scene switch).
  void KillAll();

  // Advances every running tween made before this frame by the frame's scaled (or unscaled)
  // time; callbacks fire here.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Tweens not yet completed or killed.
  int ActiveCount() const;
  // Records made so far (running, finished, or free for reuse).
  std::size_t PoolSize() const { return recordCount_; }

 private:
  friend class Tween;
  static constexpr std::size_t kChunkSize = 256;  // records per chunk

  Tween Make(TweenKind kind, TweenSpace space, GameObject* target, float seconds);
  Tween MakeAxisMove(Transform& transform, TweenSpace space, TweenAxis axis, float to,
                     float seconds);
  Tween MakePath(Transform& transform, TweenSpace space, std::span<const Vector3> points,
                 float seconds, int resolution);
  std::uint32_t Acquire();
  TweenData& At(std::uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
  TweenData* Resolve(std::uint32_t index, std::uint32_t generation);

  // A tween in the running list, as it was when it was made: once the record's generation
  // has moved on, the entry is stale (its tween finished; the record may run another one).
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  TweenData* Current(Entry entry);

  void Step(TweenData& tween, float delta);
  void RunStep(TweenData& tween, float delta);
  void Finish(TweenData& tween, bool complete);
  void MarkDead(TweenData& tween);
  void RetireIfUnused(TweenData& tween);
  void DropStaleEntries();

  const EngineTime* time_;
  std::vector<std::unique_ptr<TweenData[]>> chunks_;
  std::size_t recordCount_ = 0;
  std::vector<Entry> running_;       // in creation order; stale entries until dropped
  std::vector<std::uint32_t> free_;  // retired record indices, reused last-in first-out
  int staleCount_ = 0;               // stale entries in running_
  int passDepth_ = 0;                // update or kill passes iterating running_
};

}  // namespace engine
