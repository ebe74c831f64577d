#include "platform/engine/NavMeshGatherer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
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
    Vector3 a = t.TransformPoint(c + Vector3{-hx, 0.0f, -hz});
    Vector3 b = t.TransformPoint(c + Vector3{-hx, 0.0f, hz});
    Vector3 d = t.TransformPoint(c + Vector3{hx, 0.0f, hz});
    Vector3 e = t.TransformPoint(c + Vector3{hx, 0.0f, -hz});
    source.AddTriangle(a, b, d);
    source.AddTriangle(a, d, e);
  }
}

void NavMeshGatherer::AddObstacles(const GameObject& object, NavMeshSource& source) {
  for (const auto& component : object.Components()) {
    auto* obstacle = dynamic_cast<const NavMeshObstacle*>(component.get());
    if (!obstacle || !obstacle->Enabled()) continue;
    const Transform& t = object.transform();
    Vector3 size = Abs(Vector3::Scale(obstacle->size, t.LossyScale()));
    source.AddObstacle(t.TransformPoint(obstacle->center), size, t.EulerAngles().y);
  }
}

}  // namespace engine
