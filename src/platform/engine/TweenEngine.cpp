/*
 * Runs timed changes of transforms and plain values on a pool of reused records. The public makers
 * all end in Make, which acquires a record, marks it Running and appends its index and generation
 * to running_. Update steps the entries made in earlier frames; RunStep applies the value, fires
 * callbacks and marks a finished tween dead. Completion and killing then share one order: MarkDead
 * moves the generation on, RetireIfUnused returns the record to the free list, and
 * DropStaleEntries removes the list entry once no pass is iterating.
 */
#include "platform/engine/TweenEngine.h"

#include <algorithm>

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
// Counts a pass over the running list, or a record's callbacks, in progress for as long as
// it lives.
class DepthScope {
 public:
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  // A copy would take the count down twice for one increment.
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
  ~DepthScope() { --depth_; }

 private:
  int& depth_;
};
}  // namespace

// Only the clock's address is kept, so the clock must outlive the engine.
TweenEngine::TweenEngine(const EngineTime& time) : time_(&time) {}

TweenEngine::~TweenEngine() = default;

// --- making tweens -----------------------------------------------------------------------

Tween TweenEngine::Move(Transform& transform, Vector3 to, float seconds) {
  Tween t = Make(TweenKind::Position, TweenSpace::World, &transform.gameObject(), seconds);
  t.Data()->toVector = to;
  return t;
}
Tween TweenEngine::MoveX(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::World, TweenAxis::X, to, seconds);
}
Tween TweenEngine::MoveY(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::World, TweenAxis::Y, to, seconds);
}
Tween TweenEngine::MoveZ(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::World, TweenAxis::Z, to, seconds);
}

Tween TweenEngine::LocalMove(Transform& transform, Vector3 to, float seconds) {
  Tween t = Make(TweenKind::Position, TweenSpace::Local, &transform.gameObject(), seconds);
  t.Data()->toVector = to;
  return t;
}
Tween TweenEngine::LocalMoveX(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::Local, TweenAxis::X, to, seconds);
}
Tween TweenEngine::LocalMoveY(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::Local, TweenAxis::Y, to, seconds);
}
Tween TweenEngine::LocalMoveZ(Transform& transform, float to, float seconds) {
  return MakeAxisMove(transform, TweenSpace::Local, TweenAxis::Z, to, seconds);
}

Tween TweenEngine::MovePath(Transform& transform, std::span<const Vector3> points, float seconds,
                            int resolution) {
  return MakePath(transform, TweenSpace::World, points, seconds, resolution);
}
Tween TweenEngine::LocalMovePath(Transform& transform, std::span<const Vector3> points,
                                 float seconds, int resolution) {
  return MakePath(transform, TweenSpace::Local, points, seconds, resolution);
}

Tween TweenEngine::Rotate(Transform& transform, Quaternion to, float seconds) {
  Tween t = Make(TweenKind::Rotation, TweenSpace::World, &transform.gameObject(), seconds);
  // Stored at unit length, so a caller may pass a quaternion of another length.
  t.Data()->toRotation = to.Normalized();
  return t;
}
Tween TweenEngine::Rotate(Transform& transform, Vector3 eulerDegrees, float seconds) {
  return Rotate(transform, Quaternion::Euler(eulerDegrees), seconds);
}
Tween TweenEngine::LocalRotate(Transform& transform, Quaternion to, float seconds) {
  Tween t = Make(TweenKind::Rotation, TweenSpace::Local, &transform.gameObject(), seconds);
  t.Data()->toRotation = to.Normalized();
  return t;
}
Tween TweenEngine::LocalRotate(Transform& transform, Vector3 eulerDegrees, float seconds) {
  return LocalRotate(transform, Quaternion::Euler(eulerDegrees), seconds);
}

Tween TweenEngine::Scale(Transform& transform, Vector3 to, float seconds) {
  Tween t = Make(TweenKind::Scale, TweenSpace::Local, &transform.gameObject(), seconds);
  t.Data()->toVector = to;
  return t;
}
Tween TweenEngine::Scale(Transform& transform, float to, float seconds) {
  return Scale(transform, Vector3{to, to, to}, seconds);
}

// The null target matches no object in KillTarget, so an unbound value tween ends only by
// completing, through its handle or in KillAll.
Tween TweenEngine::FloatValue(float from, float to, float seconds, FloatSetter onValue) {
  Tween t = Make(TweenKind::FloatValue, TweenSpace::World, nullptr, seconds);
  TweenData& data = *t.Data();
  data.fromValue = from;
  data.toValue = to;
  data.onFloat = std::move(onValue);
  return t;
}

Tween TweenEngine::IntValue(int from, int to, float seconds, IntSetter onValue) {
  Tween t = Make(TweenKind::IntValue, TweenSpace::World, nullptr, seconds);
  TweenData& data = *t.Data();
  data.fromInt = from;
  data.toInt = to;
  data.onInt = std::move(onValue);
  return t;
}

Tween TweenEngine::Delay(float seconds, TweenCallback action) {
  // The tween has no setter, only a completion. Attaching the action after the tween is made loses
  // nothing, because the first step comes in a later frame.
  Tween t = IntValue(0, 1, seconds, nullptr);
  t.OnComplete(std::move(action));
  return t;
}

Tween TweenEngine::MakeAxisMove(Transform& transform, TweenSpace space, TweenAxis axis, float to,
                                float seconds) {
  Tween t = Make(TweenKind::Position, space, &transform.gameObject(), seconds);
  // The end coordinate goes into toValue, with axis telling which one it is; whole-point moves use
  // toVector instead.
  t.Data()->axis = axis;
  t.Data()->toValue = to;
  return t;
}

Tween TweenEngine::MakePath(Transform& transform, TweenSpace space, std::span<const Vector3> points,
                            float seconds, int resolution) {
  Tween t = Make(TweenKind::Path, space, &transform.gameObject(), seconds);
  t.Data()->SetWaypoints(points);
  // Zero or negative resolutions become 1, so a segment has at least one sample.
  t.Data()->resolution = std::max(resolution, 1);
  return t;
}

// The handle and the running-list entry get the same index and generation, so both stop matching
// together when MarkDead raises the generation. Appending at the end is what keeps updates in
// creation order.
Tween TweenEngine::Make(TweenKind kind, TweenSpace space, GameObject* target, float seconds) {
  const std::uint32_t index = Acquire();
  TweenData& data = At(index);
  data.Prepare(kind, space, target, seconds);
  data.life = TweenLife::Running;
  data.createdFrame = time_->FrameCount();
  running_.push_back({index, data.generation});
  return Tween(this, index, data.generation);
}

std::uint32_t TweenEngine::Acquire() {
  if (!free_.empty()) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  // True only when the existing chunks are full. With 256 records in one chunk, 256 == 1 * 256
  // adds a second chunk, and the new index 256 is its slot 0. Growing chunks_ moves the chunk
  // pointers, not the records, so TweenData references stay valid.
  if (recordCount_ == chunks_.size() * kChunkSize)
    chunks_.push_back(std::make_unique<TweenData[]>(kChunkSize));
  const auto index = static_cast<std::uint32_t>(recordCount_++);
  At(index).index = index;
  return index;
}

TweenData* TweenEngine::Resolve(std::uint32_t index, std::uint32_t generation) {
  // Bounds come first, since At indexes chunks_ unchecked.
  if (index >= recordCount_) return nullptr;
  TweenData& data = At(index);
  if (data.generation != generation || data.life != TweenLife::Running) return nullptr;
  return &data;
}

TweenData* TweenEngine::Current(Entry entry) {
  TweenData& data = At(entry.index);
  return data.generation == entry.generation && data.life == TweenLife::Running ? &data : nullptr;
}

// --- running -----------------------------------------------------------------------------

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
  {
    // The inner block ends the scope before DropStaleEntries is called; with the depth still above
    // zero that call would do nothing.
    DepthScope pass(passDepth_);
    const long long frame = time_->FrameCount();
    // Tweens made during this pass are appended past count and wait for the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
      TweenData* tween = Current(running_[i]);
      // A tween made in frame 10 is skipped by an update in frame 10 and first stepped in frame
      // 11.
      if (!tween || tween->createdFrame >= frame) continue;
      Step(*tween, tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
  }
  DropStaleEntries();
}

void TweenEngine::Step(TweenData& tween, float delta) {
  RunStep(tween, delta);
  RetireIfUnused(tween);
}

// Each callback may kill this very tween; after each one the tween is checked again.
void TweenEngine::RunStep(TweenData& tween, float delta) {
  // Keeps the record from being retired and reused if a callback kills this tween, so the reads of
  // tween.life below still concern the same tween.
  DepthScope calling(tween.callDepth);
  tween.BeginIfNeeded();
  tween.elapsed += delta;
  // With duration 1, elapsed 0.9 and delta 0.2, elapsed becomes 1.1 and the end value is applied,
  // not an eased value past it. A zero duration finishes here on its first step, so
  // inverseDuration is not used for it.
  const bool done = tween.elapsed >= tween.duration;
  if (done)
    tween.ApplyEnd();
  else
    tween.Apply(EaseValue(tween.ease, static_cast<float>(tween.elapsed * tween.inverseDuration)));
  if (tween.life != TweenLife::Running) return;
  if (tween.onUpdate) tween.onUpdate();
  if (!done || tween.life != TweenLife::Running) return;
  // Marked dead before onComplete, so a kill made inside that callback finds no running tween and
  // cannot finish it a second time.
  MarkDead(tween);
  if (tween.onComplete) tween.onComplete();
}

// --- killing -----------------------------------------------------------------------------

int TweenEngine::KillTarget(const GameObject& target, bool complete) {
  int killed = 0;
  {
    DepthScope pass(passDepth_);
    // With complete set, callbacks may append tweens and reallocate running_. The fixed count and
    // access by index cope with both, and a callback that makes another tween on the same target
    // cannot keep the loop going.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
      TweenData* tween = Current(running_[i]);
      if (!tween || tween->target != &target) continue;
      Finish(*tween, complete);
      ++killed;
    }
  }
  DropStaleEntries();
  return killed;
}

void TweenEngine::KillAll() {
  // No tween callback is called in this loop. When KillAll itself runs inside a callback, that
  // callback's record is only marked dead here, and the Step or Finish that called it retires it.
  for (Entry entry : running_) {
    if (TweenData* tween = Current(entry)) {
      MarkDead(*tween);
      RetireIfUnused(*tween);
    }
  }
  DropStaleEntries();
}

void TweenEngine::Finish(TweenData& tween, bool complete) {
  if (complete) {
    DepthScope calling(tween.callDepth);
    // A tween may be completed before its first update, when its start has not been taken yet.
    tween.BeginIfNeeded();
    tween.ApplyEnd();
    if (tween.life == TweenLife::Running && tween.onUpdate) tween.onUpdate();
    if (tween.life == TweenLife::Running) {
      MarkDead(tween);
      if (tween.onComplete) tween.onComplete();
    }
  }
  // Reached while still Running only without complete; the branch above leaves the tween dead,
  // whether by itself or through a callback's kill.
  if (tween.life == TweenLife::Running) MarkDead(tween);
  RetireIfUnused(tween);
}

void TweenEngine::MarkDead(TweenData& tween) {
  tween.life = TweenLife::Dead;
  ++tween.generation;  // handles and running-list entries of the tween stop matching
  ++staleCount_;
}

// A record whose callback is still running stays dead until that callback returns.
void TweenEngine::RetireIfUnused(TweenData& tween) {
  // The Dead test also keeps an index from entering free_ twice: once the record is Free, another
  // call returns here. Two equal indices would hand one record to two tweens.
  if (tween.life != TweenLife::Dead || tween.callDepth > 0) return;
  tween.ReleaseCallbacks();
  tween.target = nullptr;
  tween.life = TweenLife::Free;
  free_.push_back(tween.index);
}

// Only between passes: a pass iterates the list by index.
void TweenEngine::DropStaleEntries() {
  if (passDepth_ > 0 || staleCount_ == 0) return;
  // An entry whose record already runs a newer tween goes too, as its generation differs. erase_if
  // keeps the order of the rest.
  std::erase_if(running_, [this](Entry entry) { return Current(entry) == nullptr; });
  staleCount_ = 0;
}

// Stale entries stay in the list during a pass, so they are subtracted to keep the count right
// inside callbacks.
int TweenEngine::ActiveCount() const { return static_cast<int>(running_.size()) - staleCount_; }

}  // namespace engine
