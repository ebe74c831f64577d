#pragma once
// The navigation mesh of the running scene and the agents that walk it, advanced once per
// frame by the engine (frame stage 6). The mesh builder (Recast/Detour) is a backend.
//
// (Skeleton: navigation proper replaces this file.)
namespace engine {

class Navigation {
 public:
  void Update(float deltaTime);
  // The scene is about to be replaced: forget the mesh and every agent.
  void Clear();
};

}  // namespace engine
