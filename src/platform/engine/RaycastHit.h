#pragma once
// What a ray cast reports: the nearest collider it met and where.
#include <string>

#include "platform/engine/Vector3.h"

namespace engine {

class Collider;
class GameObject;

// Whether ray casts see trigger volumes (by default they do).
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  int layer = 0;                     // the object's layer when it was hit
  Vector3 point;                     // world position of the hit
  Vector3 normal;                    // outward surface normal there
  float distance = 0.0f;             // metres from the ray's origin

  // The hit object's name.
  const std::string& Name() const;
};

}  // namespace engine
