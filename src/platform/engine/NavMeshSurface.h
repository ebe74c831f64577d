#pragma once
// Marks an object's ground as walkable for the navigation mesh: a flat rectangle in the
// object's own x/z plane around `center`, turned and scaled with the object. The gatherer
// (NavMeshGatherer) reads it when a scene's mesh is built.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  Vector3 center;                    // local metres, default the object's origin
  Vector3 size{10.0f, 0.0f, 10.0f};  // local metres; x and z span the rectangle
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
