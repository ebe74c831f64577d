#pragma once
// One route laid out in the scene: an ordered list of marker objects, of which only the world
// positions are used. Routes are held by PathManager and walked by porters, mourners and
// scenery that follows a path.
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class Transform;
}

class PathDefine : public engine::Behaviour {
 public:
  std::vector<engine::Transform*> pathPoints;  // scene-set, in walking order

  void Reflect(engine::FieldVisitor& v) override;
};
