#pragma once
// A ball-shaped collider. A non-uniform scale takes the largest of its three parts.
//
// Scene-set fields: "center" (metres, local, default (0, 0, 0)), "radius" (metres, default
// 0.5), "isTrigger" (default false).
#include "platform/engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  LocalShape Local() const override;
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
