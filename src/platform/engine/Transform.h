#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the derived
// world values. World values are computed on demand by walking up the parent chain once
// (position, rotation and scale together, so a deep figure costs its depth, not its depth
// squared) and kept until the transform or a parent changes (the change stamps below say
// when), so nothing goes stale and a still object's world values cost a walk of comparisons.
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/TransformWatch.h"
#include "platform/engine/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept,
  // otherwise the local values are kept (the object takes the parent's layout).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by slash-separated path of names ("CoffinManager/Staff"); nullptr if absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Local values.
  Vector3 LocalPosition() const { return local_.position; }
  Quaternion LocalRotation() const { return local_.rotation; }
  Vector3 LocalScale() const { return local_.scale; }
  Vector3 LocalEulerAngles() const { return local_.rotation.EulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    local_.position = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    local_.rotation = q.Normalized();
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    local_.scale = s;
    Touch();
  }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World values.
  Vector3 Position() const { return Pose().position; }
  Quaternion Rotation() const { return Pose().rotation; }
  Vector3 LossyScale() const { return Pose().scale; }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // SetRotation(q) then SetPosition(p), the same local values to the bit, with one look at the
  // parent and one change stamp; the world pose is kept at once, as Pose() would compute it,
  // so the reads that follow (the physics sync, the next step) need no walk up the chain. A
  // figure walks with this every frame, so it is written here: the caller's values reach it
  // in registers (a call takes a quaternion in two register halves and stores them to read
  // them back whole, and such a read waits for both stores). Writing the values already held
  // changes nothing: no stamp, no word to the watch.
  [[gnu::always_inline]] void SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (!parent_) {
      const Quaternion rotation = q.Normalized();
      if (SameBits(p, local_.position) && SameBits(rotation, local_.rotation)) return;
      local_.position = p;
      local_.rotation = rotation;
      Touch();
      return;
    }
    const WorldPose& up = parent_->Pose();
    if (up.rotation == Quaternion::Identity() && up.scale == Vector3::One()) {
      // A parent that only moves its children (the managers the walking figures hang under):
      // the values below without the turns and scalings by one, which change no value (at
      // most the sign of a zero).
      const Quaternion rotation = q.Normalized();
      const Vector3 position = p - up.position;
      if (SameBits(position, local_.position) && SameBits(rotation, local_.rotation)) return;
      local_.position = position;
      local_.rotation = rotation;
      Touch();
      pose_ = {up.position + position, rotation, local_.scale};
      poseStamp_ = latestStamp_;
      return;
    }
    // The arithmetic of SetRotation and of the parent's InverseTransformPoint.
    const Quaternion toLocal = up.rotation.Inverse();
    const Quaternion rotation = (toLocal * q).Normalized();
    const Vector3 position = SafeDivide(toLocal * (p - up.position), up.scale);
    if (SameBits(position, local_.position) && SameBits(rotation, local_.rotation)) return;
    local_.position = position;
    local_.rotation = rotation;
    Touch();
    pose_ = {Apply(up, local_.position), up.rotation * local_.rotation,
             Vector3::Scale(up.scale, local_.scale)};
    poseStamp_ = latestStamp_;
  }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // The world position, rotation and lossy scale, in one walk up the chain.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // It is read where the transform keeps it (a root's are its local values), so a reader
  // takes only the fields it needs; the reference holds until this transform or a parent
  // changes.
  const WorldPose& Pose() const {
    if (!parent_) return local_;
    if (poseStamp_ != 0 && !ChangedSince(poseStamp_)) return pose_;
    return ComposePose();
  }
  // A point in this transform's space, from its world pose.
  static Vector3 Apply(const WorldPose& pose, Vector3 local) {
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns so that +z points at the target, keeping up as close to +y as possible.
  void LookAt(Vector3 target);

  // Asks the cache for what a walk step and a pose read touch (the fields up to the watch's
  // flag), so that a loop over scattered figures can ask for the next one's while it steps
  // this one.
  void Prefetch() const {
    const char* hot = reinterpret_cast<const char*>(this);
    __builtin_prefetch(hot);
    __builtin_prefetch(hot + 64);
    __builtin_prefetch(hot + 119);
  }

  // Change stamps, for caches of world values (the physics world's shapes): every change of
  // local values or of the parent stamps the transform with a fresh, ever-growing number, so
  // a cache taken at LatestStamp() is stale once ChangedSince(that stamp) holds.
  static std::uint64_t LatestStamp() { return latestStamp_; }
  // This transform or one of its parents changed after the stamp.
  bool ChangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->stamp_ > stamp) return true;
    return false;
  }
  // A change also tells the watch of this subtree's watched transforms (TransformWatch.h).

 private:
  friend class World;
  friend class TransformWatch;
  void DetachFromParent();
  // The world pose from the parent's, kept with the stamp it was computed at.
  const WorldPose& ComposePose() const;
  // Parents of unit scale (nearly all of them) need no division: n / 1 is n, to the bit.
  static Vector3 SafeDivide(Vector3 a, Vector3 b) {
    if (b == Vector3::One()) return a;
    auto div = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
  }
  static bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  }
  static bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
  }
  static bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
  }
  void Touch() {
    stamp_ = ++latestStamp_;
    if (watch_ && !listed_) watch_->List(*this);
  }

  static inline std::uint64_t latestStamp_ = 0;

  // What a walk step and a pose read touch comes first, packed into as few cache lines as it
  // fits (a figure's transform is seldom still in the cache from its last frame); the watch's
  // bookkeeping, the owner and the children follow.
  Transform* parent_ = nullptr;
  std::uint64_t stamp_ = 0;              // beside parent_: ChangedSince reads the two together
  mutable std::uint64_t poseStamp_ = 0;  // LatestStamp() when pose_ was computed; 0: never
  // The local values, laid out as a pose: a root's world pose is its local one, read in place.
  WorldPose local_{Vector3::Zero(), Quaternion::Identity(), Vector3::One()};
  mutable WorldPose pose_;
  TransformWatch* watch_ = nullptr;  // while watched_ > 0: told of the first change
  bool listed_ = false;              // with watch_, since its last look
  std::uint32_t watched_ = 0;        // watch records on this transform and its descendants
  int watchHead_ = -1;               // the watch's first record on this transform itself
  GameObject* owner_;
  std::vector<Transform*> children_;
};

}  // namespace engine
