/*
 * Describes a box to the collider code by centre and edge lengths, and announces changes of shape.
 */
#include "platform/engine/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

LocalShape BoxCollider::Local() const { return {LocalShape::Kind::Box, center_, size_}; }

void BoxCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("size", size_);
  v("isTrigger", isTrigger_);
  // Reading writes the members directly, past SetSize, so the change is announced here.
  if (v.Reading()) ShapeChanged();
}

void BoxCollider::CheckFields(std::vector<std::string>& problems) const {
  // The negated test also reports a NaN edge.
  if (!(size_.x >= 0.0f && size_.y >= 0.0f && size_.z >= 0.0f))
    problems.push_back("size: edge lengths must not be negative");
}

}  // namespace engine
