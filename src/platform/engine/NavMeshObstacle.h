#pragma once
// A solid box that agents walk around: `center` and `size` in the object's own axes, turned
// (about +y only) and scaled with the object. The gatherer (NavMeshGatherer) cuts it out of
// the navigation mesh when a scene's mesh is built.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  Vector3 center;                  // local metres, default the object's origin
  Vector3 size{1.0f, 1.0f, 1.0f};  // local metres, full extent along each axis
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
