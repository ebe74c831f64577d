#include "characters/FixScale.h"

#include "platform/engine/GameObject.h"

namespace UtilsComponents {

namespace {
// A world scale of zero on an axis leaves that axis alone rather than dividing by it.
float Divide(float wanted, float world, float current) {
  return world != 0.0f ? wanted / world : current;
}
}  // namespace

void FixScale::Reflect(engine::FieldVisitor& v) { v("scale", scale); }

void FixScale::Awake() { lossyScale = transform().LossyScale(); }

void FixScale::LateUpdate() {
  engine::Vector3 current = transform().LocalScale();
  transform().SetLocalScale({Divide(scale.x, lossyScale.x, current.x),
                             Divide(scale.y, lossyScale.y, current.y),
                             Divide(scale.z, lossyScale.z, current.z)});
}

}  // namespace UtilsComponents
