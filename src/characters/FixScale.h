#pragma once
// Holds an object at a wanted size whatever its parents are scaled to: each frame its local
// scale becomes `scale` divided by the world scale it had when it was made. `scale` must be
// set; left at zero it shrinks the object to nothing.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace UtilsComponents {

class FixScale : public engine::Behaviour {
 public:
  // Scene-set: the wanted scale.
  engine::Vector3 scale;

  engine::Vector3 lossyScale;  // world scale captured at creation

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace UtilsComponents
