/*
 * Searches for paths on the mesh of a built level and records a violation where a walker cannot
 * get to its place. Check first makes sure of the mesh and the birth point, since the staff paths
 * start or end there, and stops if either fails. Pick-up points, drop points and urn shelves go
 * through CheckReachesVolume, which asks for an end inside a trigger volume; the other checks
 * measure how far the last corner lies from the goal.
 */
#include "app/NavigationRules.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace app {

namespace {

using level::PathOf;
using level::PositionOf;

constexpr float kIdleRadius = 3.0f;     // staff wait within 3 m of the birth point
constexpr float kArrived = 0.3f;        // a path that ends this near its goal reaches it
constexpr float kStandsOnHome = 0.05f;  // agents this near their goal end exactly on it
const char* const kPlotQueues[] = {"Lv0/CoffinManager", "Lv1/CoffinManager"};

}  // namespace

// Only references are kept, and nav_ belongs to the scene's engine, so the scene, markers,
// facilities and violation list must all outlive this object.
NavigationRules::NavigationRules(LevelScene& scene, const LevelMarkers& markers,
                                 const LevelFacilities& built, ViolationList& out)
    : scene_(scene),
      markers_(markers),
      built_(built),
      out_(out),
      nav_(scene.Engine().GetNavigation()) {}

void NavigationRules::Check() {
  if (!nav_.HasMesh()) {
    out_.Add("Ground",
             "the level has no navigation mesh (a NavMeshSurface over the walkable yard)");
    return;
  }
  const engine::GameObject* birth = markers_.Point("m_BirthPoint");
  if (!birth) return;
  engine::Vector3 onMesh;
  // onMesh is only needed for the call; the paths start from the marker's own position.
  if (!nav_.SamplePosition(PositionOf(birth), kArrived, onMesh)) {
    out_.Add(PathOf(birth),
             "the birth point must stand on the navigation mesh (staff wait around it)");
    return;
  }
  CheckStaff(PositionOf(birth));
  CheckCarriers();
}

void NavigationRules::CheckStaff(engine::Vector3 birth) {
  std::vector<engine::Vector3> corners;
  if (const engine::GameObject* office = markers_.Point("staffOfficePoint")) {
    // A path that is found may still end short of its goal, so its last corner is measured as
    // well. The order of the test matters: corners is read only after FindPath has succeeded.
    if (!nav_.FindPath(PositionOf(office), birth, corners) ||
        engine::Vector3::Distance(corners.back(), birth) > kArrived)
      out_.Add(PathOf(office),
               "staff start at the staff office: it must connect with the birth point");
  }
  // Tries eight spots 45 degrees apart (0.785398 radians) on a ring of 2.5 m, half a metre inside
  // the idle radius; i = 2 lies 2.5 m along z. The first failure ends the loop, so the area is
  // reported once.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const engine::Vector3 spot =
        birth + engine::Vector3{std::cos(a), 0.0f, std::sin(a)} * (kIdleRadius - 0.5f);
    if (!nav_.FindPath(birth, spot, corners) ||
        engine::Vector3::Distance(corners.back(), spot) > kArrived) {
      out_.Add("PointManager/m_BirthPoint",
               "the idle area within 3 m of the birth point must be walkable and connected");
      break;
    }
  }
  for (std::size_t k = 0; k < built_.belts.size(); ++k) {
    const engine::GameObject* belt = built_.belts[k];
    // Entries may be nullptr where no anchor was set; k remains the belt's id in the message.
    if (!belt) continue;
    CheckReachesVolume(birth, belt->FindChild("CoffinPos1"), belt->FindChild("CoffinController"),
                       "the pick-up point of belt " + std::to_string(k));
  }
  for (std::size_t i = 0; i < built_.gravePits.size(); ++i) {
    const engine::GameObject* pit = built_.gravePits[i];
    if (!pit) continue;
    for (const char* path : kPlotQueues) {
      const engine::GameObject* queue = pit->FindChild(path);
      // BuildEverything leaves one plot level active, so only that level's queue is tested: on
      // plot 6 it is the one under Lv1.
      if (!queue || !queue->ActiveInHierarchy()) continue;
      CheckReachesVolume(birth, queue->FindChild("pos_Transform"), queue,
                         "the drop point of grave pit " + std::to_string(i));
    }
  }
  for (std::size_t i = 0; i < built_.incinerators.size(); ++i) {
    const engine::GameObject* inc = built_.incinerators[i];
    if (!inc) continue;
    const engine::GameObject* queue = inc->FindChild("CoffinManager");
    CheckReachesVolume(birth, queue ? queue->FindChild("pos_Transform") : nullptr, queue,
                       "the drop point of incinerator " + std::to_string(i));
  }
}

void NavigationRules::CheckCarriers() {
  std::vector<engine::Vector3> corners;
  for (const char* field : {"IncineratorAIPoint", "IncineratorAIPoint1"}) {
    const engine::GameObject* home = markers_.Point(field);
    if (!home) continue;
    // Every home spot is tried against every incinerator's shelf, there and back.
    for (std::size_t i = 0; i < built_.incinerators.size(); ++i) {
      const engine::GameObject* inc = built_.incinerators[i];
      const engine::GameObject* shelf = inc ? inc->FindChild("CineraryCasketManager") : nullptr;
      if (!shelf) continue;
      const std::string what = "the urn shelf of incinerator " + std::to_string(i);
      // The shelf is both the point to walk to and the holder of the trigger volume.
      CheckReachesVolume(PositionOf(home), shelf, shelf, what);
      // The way back is held to 0.05 m, not the 0.3 m used for staff: a path ending 0.1 m from its
      // goal would pass there but fails here.
      if (!nav_.FindPath(PositionOf(shelf), PositionOf(home), corners) ||
          engine::Vector3::Distance(corners.back(), PositionOf(home)) > kStandsOnHome)
        out_.Add(PathOf(home), std::string("the urn carrier must get back from ") + what +
                                   " to stand on its home spot (on the mesh, connected)");
    }
  }
}

// Records at most one violation per call, since each failed test returns before the next one,
// which needs its result.
void NavigationRules::CheckReachesVolume(engine::Vector3 from, const engine::GameObject* target,
                                         const engine::GameObject* holder,
                                         const std::string& what) {
  const engine::BoxCollider* volume = level::TriggerOn(holder);
  if (!target || !volume) {
    out_.Add(PathOf(holder), what + " has no point or trigger volume to walk to");
    return;
  }
  std::vector<engine::Vector3> corners;
  if (!nav_.FindPath(from, PositionOf(target), corners)) {
    out_.Add(PathOf(target), what + " is not connected with the navigation mesh");
    return;
  }
  // The path need not reach the target itself; it is enough that its last corner, passed through
  // Lifted, lies within the volume.
  if (!level::Contains(level::VolumeOf(*volume), level::Lifted(corners.back())))
    out_.Add(PathOf(target),
             what + ": the nearest place an agent reaches is outside its trigger volume");
}

}  // namespace app
