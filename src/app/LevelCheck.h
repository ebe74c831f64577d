#pragma once
// What the level rules share: the list of violations they fill, and the geometry they test
// routes and spots with. Figures are tested by the middle of their body: route points and
// spots stand on the ground, so they are lifted by kFigureMiddle before a volume test.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/engine/WorldShape.h"

namespace engine {
class BoxCollider;
class GameObject;
class World;
}  // namespace engine

namespace app {

// One broken rule: where (the scene or "templates"), which object, and the rule in words.
struct Violation {
  std::string scene;
  std::string object;
  std::string rule;
};

class ViolationList {
 public:
  explicit ViolationList(std::string scene) : scene_(std::move(scene)) {}
  void Add(std::string_view object, std::string_view rule) {
    items_.push_back({scene_, std::string(object), std::string(rule)});
  }
  const std::vector<Violation>& Items() const { return items_; }
  const std::string& Scene() const { return scene_; }

 private:
  std::string scene_;
  std::vector<Violation> items_;
};

namespace level {

constexpr float kFigureMiddle = 0.9f;  // metres above the ground

engine::Vector3 PositionOf(const engine::GameObject* object);
// "base[i]", built by appends (g++ 12 at -O3 warns falsely about "[" + to_string(i)).
std::string Indexed(std::string_view base, std::size_t i);
// The figure-height point above a ground spot.
engine::Vector3 Lifted(engine::Vector3 p);
// The scene path of an object ("PathManager/carPath1/P3"), or "(none)".
std::string PathOf(const engine::GameObject* object);
// The first enabled trigger box on the object itself, or nullptr.
const engine::BoxCollider* TriggerOn(const engine::GameObject* object);
// The trigger's world shape as it stands now.
engine::WorldShape VolumeOf(const engine::BoxCollider& trigger);

bool Contains(const engine::WorldShape& volume, engine::Vector3 point);
bool SegmentMeets(engine::Vector3 a, engine::Vector3 b, const engine::WorldShape& volume);
// Index of the first point approached on a segment that meets the volume, walking from
// `start` through the points (lifted); -1 when the walk never meets it.
int FirstApproachInto(engine::Vector3 start, const std::vector<engine::GameObject*>& points,
                      const engine::WorldShape& volume);
float PolylineLength(const std::vector<engine::GameObject*>& points);
// Ground points every `step` metres over the walkable surfaces (NavMeshSurface) of the world.
std::vector<engine::Vector3> YardSamples(const engine::World& world, float step);

}  // namespace level
}  // namespace app
