#pragma once
// A box-shaped collider: a solid block or a trigger volume, turned and scaled with its object.
//
// Scene-set fields: "center" (metres, local, default (0, 0, 0)), "size" (metres, local edge
// lengths, default (1, 1, 1)), "isTrigger" (default false).
#include "platform/engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);

  LocalShape Local() const override;
  void Reflect(FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
