#pragma once
// Colliders, trigger volumes, ray casts and character controllers on the game's flat world,
// stepped by the engine at every 0.02 s physics step.
//
// (Skeleton: the physics world proper replaces this file.)
namespace engine {

class PhysicsWorld {
 public:
  // One physics step: controllers move, then trigger enter/stay/exit are raised.
  void Step(float stepSeconds);
};

}  // namespace engine
