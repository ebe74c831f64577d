#pragma once
// Builds the navigation source of a loaded scene: walkable ground from the NavMeshSurface
// components, solid boxes from the NavMeshObstacle components, of objects active in the
// hierarchy (facilities that are not built yet, being inactive, do not block the mesh).
#include "platform/engine/NavMeshSource.h"

namespace engine {

class World;
class GameObject;

class NavMeshGatherer {
 public:
  static NavMeshSource FromWorld(const World& world, NavMeshBuildSettings settings = {});

 private:
  static void AddSurfaces(const GameObject& object, NavMeshSource& source);
  static void AddObstacles(const GameObject& object, NavMeshSource& source);
};

}  // namespace engine
