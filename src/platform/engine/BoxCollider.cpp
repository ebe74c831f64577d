#include "platform/engine/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  Pose pose = WorldPose();
  const Vector3 axes[3] = {pose.rotation * Vector3::Right(), pose.rotation * Vector3::Up(),
                           pose.rotation * Vector3::Forward()};
  Vector3 extent = Vector3::Scale(pose.scale, size_) * 0.5f;
  return WorldShape::Box(pose.Point(center_), axes,
                         {std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
}

void BoxCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("size", size_);
  v("isTrigger", isTrigger_);
  if (v.Reading()) ShapeChanged();
}

void BoxCollider::CheckFields(std::vector<std::string>& problems) const {
  if (!(size_.x >= 0.0f && size_.y >= 0.0f && size_.z >= 0.0f))
    problems.push_back("size: edge lengths must not be negative");
}

}  // namespace engine
