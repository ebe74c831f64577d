#pragma once
// Physics queries for game code, on the current engine's physics world.
//
//     RaycastHit hit;
//     if (Physics::Raycast(rayPos.Position(), rayPos.Forward(), 0.4f, 1 << 6, hit)) ...
#include "platform/engine/RaycastHit.h"
#include "platform/engine/Vector3.h"

namespace engine::Physics {

inline constexpr int kAllLayers = ~0;

// The nearest collider along the ray within maxDistance metres whose layer is in layerMask
// (bit n = layer n). Trigger volumes count unless triggers is Ignore. A shape that contains
// the origin is passed through. Shapes are as of the last physics step (or SyncTransforms).
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggers triggers = QueryTriggers::Collide);
// Every layer.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);
// Brings every collider's shape up to date with the transforms now.
void SyncTransforms();

}  // namespace engine::Physics
