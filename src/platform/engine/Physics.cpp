/*
 * Forwards each query to the current engine's physics world and keeps no state, so a current
 * engine must exist when one is called.
 */
#include "platform/engine/Physics.h"

#include "platform/engine/Engine.h"

namespace engine::Physics {

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggers triggers) {
  return Engine::Current().Physics().Raycast(origin, direction, maxDistance, layerMask, hit,
                                             triggers);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
  // Leaves `triggers` at its default, so trigger volumes count as hits.
  return Raycast(origin, direction, maxDistance, kAllLayers, hit);
}

void SyncTransforms() { Engine::Current().Physics().SyncTransforms(); }

}  // namespace engine::Physics
