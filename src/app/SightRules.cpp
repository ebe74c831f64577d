/*
 * Finds the meshes that come between the camera and the player's head along the walked paths.
 * Check collects the boxes of tall active meshes once, then takes its positions from WalkedSpots,
 * which finds paths to the Destinations (the DropPoints among them) and cuts them into samples. An
 * object that hides the head at some spot is reported once, with the first such spot. The
 * facilities must be built and the navigation mesh present beforehand, as the goals are read from
 * built_ and the paths from that mesh.
 */
#include "app/SightRules.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "app/CameraView.h"
#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace app {

namespace {

// What must stay in sight: the player's head. The camera looks down from above it, so a
// mesh no taller than this can never hide it.
constexpr float kHead = 1.8f;  // metres above the ground

// The mesh's bounding box in world space, as an oriented box (round meshes by their box).
engine::WorldShape MeshBox(const engine::GameObject& object, const engine::MeshRenderer& mesh) {
  const engine::Transform& t = object.transform();
  const engine::Quaternion q = t.Rotation();
  const engine::Vector3 s = t.LossyScale();
  const engine::Vector3 axes[3] = {q * engine::Vector3::Right(), q * engine::Vector3::Up(),
                                   q * engine::Vector3::Forward()};
  engine::Vector3 size = mesh.size;
  // A plane has no thickness, whatever its size says.
  if (mesh.Mesh() == engine::PrimitiveMesh::Plane) size.y = 0.0f;
  // Half extents must not be negative, but a mirrored object has a negative scale: a size of 2 at
  // scale -1.5 gives a half of 1.5.
  const engine::Vector3 half{std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2,
                             std::abs(size.z * s.z) / 2};
  return engine::WorldShape::Box(t.TransformPoint(mesh.offset), axes, half);
}

// The object is borrowed from the world, so a list of these is good only while the world's objects
// live.
struct Blocker {
  engine::WorldShape box;
  const engine::GameObject* object;
};

std::vector<Blocker> TallMeshes(engine::World& world) {
  std::vector<Blocker> out;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    for (const auto& component : object->Components()) {
      const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get());
      if (!mesh || !mesh->Enabled()) continue;
      engine::WorldShape box = MeshBox(*object, *mesh);
      // The top of the box as it stands in the world decides, so a low mesh tilted upwards can
      // count. A top at exactly 1.8 m does not.
      if (box.Bounds().max.y > kHead) out.push_back({box, object.get()});
    }
  }
  return out;
}

// A null object is skipped, so callers can pass the result of a lookup straight in.
void AddPoint(std::vector<engine::Vector3>& out, const engine::GameObject* object) {
  if (object) out.push_back(object->transform().Position());
}

// Points every `step` metres along a path's corners.
void Sample(const std::vector<engine::Vector3>& corners, float step,
            std::vector<engine::Vector3>& out) {
  // Each stretch adds its start but not its end, which comes from the next stretch or from the
  // last line. Two corners 1.2 m apart at a step of 0.5 give 0, 0.5 and 1.0, then the final
  // corner. A repeated corner makes a stretch of length 0, whose loop does not run, so nothing is
  // divided by zero.
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const float length = engine::Vector3::Distance(corners[i - 1], corners[i]);
    for (float d = 0.0f; d < length; d += step)
      out.push_back(engine::Vector3::Lerp(corners[i - 1], corners[i], d / length));
  }
  if (!corners.empty()) out.push_back(corners.back());
}

}  // namespace

std::vector<engine::Vector3> SightRules::DropPoints() const {
  std::vector<engine::Vector3> out;
  for (const engine::GameObject* pit : built_.gravePits) {
    if (!pit) continue;
    // A pit may have a queue under either level; one that is not active at the moment is no drop
    // point.
    for (const char* queue : {"Lv0/CoffinManager", "Lv1/CoffinManager"})
      if (const engine::GameObject* q = pit->FindChild(queue); q && q->ActiveInHierarchy())
        AddPoint(out, q);
  }
  for (const engine::GameObject* inc : built_.incinerators)
    if (inc) AddPoint(out, inc->FindChild("CoffinManager"));
  return out;
}

std::vector<engine::Vector3> SightRules::Destinations() const {
  std::vector<engine::Vector3> out = DropPoints();
  for (const engine::GameObject* belt : built_.belts)
    if (belt) AddPoint(out, belt->FindChild("CoffinController"));
  for (const engine::GameObject* pit : built_.gravePits)
    if (pit) AddPoint(out, pit->FindChild("my0"));
  for (const char* field : {"m_TombstonePos", "m_ConveyorBeltUIPoint", "m_IncineratorPoint"})
    for (const engine::GameObject* spot : markers_.Array(field)) AddPoint(out, spot);
  for (const char* field :
       {"staffOfficePoint", "bossOfficePoint", "PiggyBankUIPos", "IncineratorMoneyPos",
        "NewbieMoneypos", "m_BalanceCarPos", "m_CoffinBuffPos", "m_WitchHatPos", "m_Doktor_ADPos"})
    AddPoint(out, markers_.Point(field));
  return out;
}

std::vector<engine::Vector3> SightRules::WalkedSpots() const {
  const engine::Navigation& nav = scene_.Engine().GetNavigation();
  std::vector<engine::Vector3> spots, corners;
  const engine::GameObject* birth = markers_.Point("m_BirthPoint");
  // Without a birth point or a navigation mesh there are no spots, and Check then adds no
  // violations.
  if (!birth || !nav.HasMesh()) return spots;
  // A goal that no path reaches adds no spots and is not reported here. Sample appends, so the
  // spots of all paths gather in one list.
  for (const engine::Vector3& goal : Destinations())
    if (nav.FindPath(birth->transform().Position(), goal, corners)) Sample(corners, 0.5f, spots);
  // Carrying a coffin from the pile can follow ground that no path from the birth point crosses,
  // so these walks are sampled as well.
  const engine::GameObject* firstBelt = built_.belts.empty() ? nullptr : built_.belts.front();
  if (const engine::GameObject* pile =
          firstBelt ? firstBelt->FindChild("CoffinController") : nullptr)
    for (const engine::Vector3& drop : DropPoints())
      if (nav.FindPath(pile->transform().Position(), drop, corners)) Sample(corners, 0.5f, spots);
  return spots;
}

void SightRules::Check() {
  engine::Engine& engine = scene_.Engine();
  const std::vector<Blocker> blockers = TallMeshes(engine.GetWorld());
  std::map<const engine::GameObject*, engine::Vector3> hidden;  // first spot each one hides
  for (const engine::Vector3& spot : WalkedSpots()) {
    // The head is at a fixed world height, the same one TallMeshes cuts at, while the eye rises
    // and falls with the spot's own height.
    const engine::Vector3 head{spot.x, kHead, spot.z};
    const engine::Vector3 eye = spot + CameraView::kOffset;
    for (const Blocker& b : blockers) {
      // An object already listed needs no second test, even if it has several meshes. A box that
      // contains the head is passed over instead of counting as something in the way.
      if (hidden.contains(b.object) || level::Contains(b.box, head)) continue;
      if (level::SegmentMeets(eye, head, b.box)) hidden.emplace(b.object, spot);
    }
  }
  for (const auto& [object, spot] : hidden) {
    // The precision is in significant digits, so an x of 12.345 is printed as 12.3.
    std::ostringstream where;
    where.precision(3);
    where << "hides the player from the camera at (" << spot.x << ", " << spot.z << ")";
    out_.Add(level::PathOf(object), where.str());
  }
}

}  // namespace app
