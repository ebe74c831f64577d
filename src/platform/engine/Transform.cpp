/*
 * Edits the parent tree and converts between world and local values. World setters work out local
 * values against the parent's pose and store those; Pose returns the kept world pose until a stamp
 * in the parent chain is newer, then calls ComposePose. A change of parent must update parent_,
 * the parent's children_ and the watch counts together, and call Touch so that kept poses below go
 * stale.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

Transform::~Transform() {
  if (listed_) watch_->Forget(*this);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Relies on parent_ and children_ agreeing: if this were not in the list, erase would be given
  // end(), which is undefined.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  if (watched_ != 0) watch_->Uncount(parent_, watched_);
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // Taken before detaching, because afterwards the same calls would answer for the new place in
  // the tree.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = owner_->ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (watched_ != 0) watch_->Count(parent_, watched_);
  }
  Touch();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent of scale 2 becomes a local 3; an axis where the parent's
    // scale is 0 becomes 0.
    SetLocalScale(parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale);
  }
  // Told last, when the links and local values are final.
  owner_->NotifyParentChanged();
  owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The list is one shorter after the erase: with three siblings SetAsLastSibling passes 3, which
  // is clamped to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An empty path gives this transform. At each level the first child of that name is taken with no
// going back, so a second child of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// The same arithmetic, in the same order, as composing each parent's world values in turn:
// a point is scaled by the parent's lossy scale, turned by its rotation and moved by its
// position; rotations multiply parent first; scales multiply component by component.
const Transform::WorldPose& Transform::ComposePose() const {
  // Needs a parent; Pose answers for roots before coming here. The parent's own pose is renewed
  // first if it is stale.
  const WorldPose& up = parent_->Pose();
  pose_ = {Apply(up, local_.position), up.rotation * local_.rotation,
           Vector3::Scale(up.scale, local_.scale)};
  // The newest stamp of all, so a later change here or in a parent is bound to be greater.
  poseStamp_ = latestStamp_;
  return pose_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Apply(Pose(), local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose pose = Pose();
  // Undoes Apply in reverse: move, turn, then scale. With position 10, scale 2 and no turn, 16
  // becomes 3.
  return SafeDivide(pose.rotation.Inverse() * (world - pose.position), pose.scale);
}

void Transform::LookAt(Vector3 target) {
  Vector3 dir = target - Position();
  // Within a millionth of a metre there is no usable direction, so the rotation stays.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir));
}

}  // namespace engine
