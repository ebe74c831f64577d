/*
 * Walks the world's objects once and turns their enabled components into world-space navigation
 * input. Objects that are inactive in the hierarchy or waiting to be destroyed add nothing. Each
 * remaining object first gives its surfaces as ground triangles, then its obstacles and solid box
 * colliders as boxes turned about the vertical axis.
 */
#include "platform/engine/NavMeshGatherer.h"

#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/NavMeshSurface.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

NavMeshSource NavMeshGatherer::FromWorld(const World& world, NavMeshBuildSettings settings) {
  NavMeshSource source;
  source.settings = settings;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    AddSurfaces(*object, source);
    AddObstacles(*object, source);
  }
  return source;
}

void NavMeshGatherer::AddSurfaces(const GameObject& object, NavMeshSource& source) {
  for (const auto& component : object.Components()) {
    auto* surface = dynamic_cast<const NavMeshSurface*>(component.get());
    if (!surface || !surface->Enabled()) continue;
    const Transform& t = object.transform();
    float hx = surface->size.x * 0.5f;
    float hz = surface->size.z * 0.5f;
    Vector3 c = surface->center;
    // Corners go round the rectangle: with centre 0 and size 4 by 2, (x, z) runs (-2, -1), (-2,
    // 1), (2, 1), (2, -1). Both triangles share the diagonal a to d. Transforming each corner
    // keeps any tilt of the object; size.y is not used.
    Vector3 a = t.TransformPoint(c + Vector3{-hx, 0.0f, -hz});
    Vector3 b = t.TransformPoint(c + Vector3{-hx, 0.0f, hz});
    Vector3 d = t.TransformPoint(c + Vector3{hx, 0.0f, hz});
    Vector3 e = t.TransformPoint(c + Vector3{hx, 0.0f, -hz});
    source.AddTriangle(a, b, d);
    source.AddTriangle(a, d, e);
  }
}

void NavMeshGatherer::AddObstacles(const GameObject& object, NavMeshSource& source) {
  // Figures carry their own solid shapes but walk; only still things block the mesh.
  const bool moves = object.GetComponent<NavMeshAgent>() != nullptr ||
                     object.GetComponent<CharacterController>() != nullptr;
  const Transform& t = object.transform();
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    // Tested before the collider case and without regard to moves, so an explicit obstacle counts
    // even on a walking figure.
    if (auto* obstacle = dynamic_cast<const NavMeshObstacle*>(component.get())) {
      // A mirrored object has a negative scale; Abs keeps the extent positive, so size 2 at scale
      // -3 gives 6.
      Vector3 size = Abs(Vector3::Scale(obstacle->size, t.LossyScale()));
      source.AddObstacle(t.TransformPoint(obstacle->center), size, t.EulerAngles().y);
    } else if (auto* box = dynamic_cast<const BoxCollider*>(component.get());
               box && !box->IsTrigger() && !moves) {
      // A solid static box blocks the ground under it.
      Vector3 size = Abs(Vector3::Scale(box->Size(), t.LossyScale()));
      source.AddObstacle(t.TransformPoint(box->Center()), size, t.EulerAngles().y);
    }
  }
}

}  // namespace engine
