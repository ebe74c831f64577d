#include "platform/engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  Pose pose = WorldPose();
  Vector3 c = pose.Point(center_);
  float scale =
      std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
  return WorldShape::Round(c, c, std::fabs(radius_) * scale);
}

void SphereCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("isTrigger", isTrigger_);
  if (v.Reading()) ShapeChanged();
}

void SphereCollider::CheckFields(std::vector<std::string>& problems) const {
  CheckNotNegative(problems, "radius", radius_);
}

}  // namespace engine
