/*
 * Supplies the sphere's shape data to the collider base and reports changes to it through
 * ShapeChanged.
 */
#include "platform/engine/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

LocalShape SphereCollider::Local() const {
  return {LocalShape::Kind::Sphere, center_, {radius_, 0.0f, 0.0f}};
}

void SphereCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("isTrigger", isTrigger_);
  // Reading may have overwritten the fields directly, bypassing SetRadius, so the change is
  // reported here.
  if (v.Reading()) ShapeChanged();
}

void SphereCollider::CheckFields(std::vector<std::string>& problems) const {
  CheckNotNegative(problems, "radius", radius_);
}

}  // namespace engine
