#include "platform/engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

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

WorldShape CapsuleCollider::ShapeAlong(Vector3 worldCenter, Vector3 worldAxis, float radius,
                                       float height) {
  float core = std::max(height * 0.5f - radius, 0.0f);
  return WorldShape::Round(worldCenter - worldAxis * core, worldCenter + worldAxis * core, radius);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  Pose pose = WorldPose();
  float radius = std::fabs(radius_) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
  float height = std::fabs(height_ * pose.scale.y);
  return ShapeAlong(pose.Point(center_), pose.rotation * Vector3::Up(), radius, height);
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("isTrigger", isTrigger_);
  if (v.Reading()) ShapeChanged();
}

void CapsuleCollider::CheckFields(std::vector<std::string>& problems) const {
  CheckNotNegative(problems, "radius", radius_);
  CheckNotNegative(problems, "height", height_);
}

}  // namespace engine
