/*
 * Answers geometric questions about a level: where an object stands, whether a point or a walk
 * touches a trigger box, how long a route is, and which spots cover the walkable ground. The
 * volume tests all come down to SegmentMeets. The helpers keep no state and read the world as it
 * is at the time of the call.
 */
#include "app/LevelCheck.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshSurface.h"
#include "platform/engine/ShapeQueries.h"
#include "platform/engine/World.h"

namespace app::level {

engine::Vector3 PositionOf(const engine::GameObject* object) {
  // A null object reads as the world origin, so a caller that must tell the two apart tests the
  // pointer first, as FirstApproachInto does.
  return object ? object->transform().Position() : engine::Vector3::Zero();
}

std::string Indexed(std::string_view base, std::size_t i) {
  std::string out(base);
  out += '[';
  out += std::to_string(i);
  out += ']';
  return out;
}

engine::Vector3 Lifted(engine::Vector3 p) { return {p.x, p.y + kFigureMiddle, p.z}; }

std::string PathOf(const engine::GameObject* object) { return object ? object->Path() : "(none)"; }

const engine::BoxCollider* TriggerOn(const engine::GameObject* object) {
  if (!object) return nullptr;
  for (const auto& component : object->Components()) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(component.get());
    if (box && box->Enabled() && box->IsTrigger()) return box;
  }
  return nullptr;
}

engine::WorldShape VolumeOf(const engine::BoxCollider& trigger) {
  return trigger.ComputeWorldShape();
}

bool Contains(const engine::WorldShape& volume, engine::Vector3 point) {
  // A point is tested as a segment of zero length.
  return SegmentMeets(point, point, volume);
}

bool SegmentMeets(engine::Vector3 a, engine::Vector3 b, const engine::WorldShape& volume) {
  engine::Vector3 onSegment, onBox;
  // The small tolerance lets a segment that just touches the box count as meeting it despite
  // rounding.
  return engine::shapes::ClosestSegmentBox(a, b, volume, onSegment, onBox) <= 1e-8f;
}

int FirstApproachInto(engine::Vector3 start, const std::vector<engine::GameObject*>& points,
                      const engine::WorldShape& volume) {
  engine::Vector3 from = Lifted(start);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // A null point ends the walk with the same -1 as a walk that misses.
    if (!points[i]) return -1;
    const engine::Vector3 to = Lifted(PositionOf(points[i]));
    if (SegmentMeets(from, to, volume)) return static_cast<int>(i);
    from = to;
  }
  return -1;
}

float PolylineLength(const std::vector<engine::GameObject*>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += engine::Vector3::Distance(PositionOf(points[i - 1]), PositionOf(points[i]));
  return length;
}

std::vector<engine::Vector3> YardSamples(const engine::World& world, float step) {
  std::vector<engine::Vector3> out;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    const auto* surface = object->GetComponent<engine::NavMeshSurface>();
    if (!surface) continue;
    const engine::Transform& t = object->transform();
    // The grid is laid out in the surface's local space. The 1e-3 slack keeps the far edge when
    // the added steps round slightly high: size 10 with step 2.5 gives -5, -2.5, 0, 2.5 and 5. The
    // step must be above zero or the loop does not end.
    for (float x = -surface->size.x / 2; x <= surface->size.x / 2 + 1e-3f; x += step)
      for (float z = -surface->size.z / 2; z <= surface->size.z / 2 + 1e-3f; z += step)
        out.push_back(t.TransformPoint(surface->center + engine::Vector3{x, 0.0f, z}));
  }
  return out;
}

}  // namespace app::level
