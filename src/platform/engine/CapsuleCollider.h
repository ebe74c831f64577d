#pragma once
// A capsule-shaped collider along its object's local y axis: a cylinder with round ends, as
// tall as height end to end (never less than the diameter). The radius scales with the larger
// of the object's x and z scale, the height with its y scale.
//
// Scene-set fields: "center" (metres, local, default (0, 0, 0)), "radius" (metres, default
// 0.5), "height" (metres, default 2), "isTrigger" (default false).
#include "platform/engine/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  LocalShape Local() const override;
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine
