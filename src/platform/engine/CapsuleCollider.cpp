/*
 * Describes a capsule to the collider code by centre, radius and height, and announces a change of
 * shape when a setter alters a value or fields are read in.
 */
#include "platform/engine/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

LocalShape CapsuleCollider::Local() const {
  // The size vector carries the radius in x and the full height in y; z is filled with 0.
  return {LocalShape::Kind::Capsule, center_, {radius_, height_, 0.0f}};
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("isTrigger", isTrigger_);
  // Reading bypasses the setters and their ShapeChanged calls.
  if (v.Reading()) ShapeChanged();
}

void CapsuleCollider::CheckFields(std::vector<std::string>& problems) const {
  CheckNotNegative(problems, "radius", radius_);
  CheckNotNegative(problems, "height", height_);
}

}  // namespace engine
