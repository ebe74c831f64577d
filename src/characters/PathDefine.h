#pragma once
// One route laid out in the scene: an ordered list of marker objects, of which only the world
// positions count. Scenery that follows it (FollowPath) and the figures' walking routes
// (PathManager) read it; it does nothing on its own.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}

class PathDefine : public engine::Component {
 public:
  // Scene-set: the markers, first to last (scene paths).
  std::vector<engine::Transform*> pathPoints;

  int Count() const { return static_cast<int>(pathPoints.size()); }
  // World position of marker index (0 <= index < Count()).
  engine::Vector3 Point(int index) const;

  void Reflect(engine::FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;
};
