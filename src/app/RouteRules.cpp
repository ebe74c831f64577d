/*
 * Tests a built level's car paths, walking routes, queues and standing spots, and adds a line to
 * the caller's violation list for what breaks a rule. Check runs the groups one after another; a
 * group that lacks what its later tests need gives up early, and the next still runs. The
 * out-of-view tests share one set of yard samples, taken when the object is constructed. The
 * porter tests move the lane's real hearse to learn where its volume can lie, so they change the
 * scene. The queue and family tests share one spacing, measured on figures that are instantiated
 * for it and destroyed again.
 */
#include "app/RouteRules.h"

#include <algorithm>
#include <string>

#include "app/CameraView.h"
#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace app {

namespace {

using level::PathOf;
using level::PositionOf;

constexpr float kQueueRay = 0.4f;       // metres, the mourners' and families' queue ray
constexpr int kQueuedMourners = 15;     // the spawner keeps at most 15 waiting
constexpr int kQueuedFamilies = 6;      // and at most 6 families per incinerator
constexpr float kDefaultDepth = 0.3f;   // a figure's depth behind its centre, metres
constexpr float kHandOverReach = 3.0f;  // hand-over spot to carrier's home, metres
const char* const kQueueTemplates[] = {"02", "03", "04", "05", "06"};
constexpr float kDefaultRotSpeed =
    300.0f;  // the hearse's turning factor when its template is silent

std::string Entry(const char* field, std::size_t i) { return level::Indexed(field, i); }

}  // namespace

// Keeps references only, so the scene, markers, facilities and list must outlive this object. The
// yard is sampled here once: a change to the world after construction doesn't reach the view
// tests.
RouteRules::RouteRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
                       ViolationList& out)
    : scene_(scene),
      markers_(markers),
      built_(built),
      out_(out),
      yardSamples_(level::YardSamples(scene.Engine().GetWorld(), 2.0f)) {}

void RouteRules::Check() {
  CheckCarPath("carPath1");
  CheckCarPath("carPath2");
  CheckPorters(0);
  CheckPorters(1);
  CheckWorshipRoutes();
  // Measured once and passed on, because each call instantiates and destroys five figures.
  const float spacing = QueueSpacing(scene_);
  CheckQueue(spacing);
  CheckFamilies("m_CineraryCasketAIPoint", "IncineratorAIPoint", spacing);
  CheckFamilies("m_CineraryCasketAIPoint1", "IncineratorAIPoint1", spacing);
}

// One sample from which the point shows in either orientation is enough. With no samples at all
// the answer is false, so the out-of-view rules then report nothing.
bool RouteRules::SeenFromYard(engine::Vector3 point) const {
  for (const engine::Vector3& player : yardSamples_)
    if (CameraView::Sees(player, CameraView::kPortrait, point) ||
        CameraView::Sees(player, CameraView::kLandscape, point))
      return true;
  return false;
}

void RouteRules::CheckCarPath(const char* field) {
  const auto path = markers_.Route(field);
  const std::string where = std::string("PathManager/") + field;
  // The return also keeps the tests below from calling front and back on an empty path.
  if (path.size() < 5) {
    out_.Add(where,
             "a car path needs at least 5 points: the hearse parks on reaching point 3 "
             "and drives on along the rest");
    return;
  }
  // A hearse turns at most rotSpeed x speed degrees a second while it drives at speed, so
  // whatever its speed it turns on a circle of 180 / (pi x rotSpeed) metres: closer points
  // than that circle's width plus its arrival radius may have it circle a point for ever.
  const float rotSpeed = scene_.HearseValue("rotSpeed", kDefaultRotSpeed);
  // 57.29578 is 180 / pi. At the default factor of 300 the circle is 2 x 57.29578 / 300 = 0.38 m
  // wide, and the arrival radius comes on top. The floor of 0.001 avoids dividing by zero; a
  // factor that low asks for over 100 km, so practically any pair of points is reported.
  const float needed = 2.0f * 57.29578f / std::max(rotSpeed, 1e-3f) + scene_.HearseArrivalRadius();
  // Each point is measured against the one before it, and the later one is named in the report. A
  // pair with a missing point is skipped.
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i - 1] && path[i] &&
        engine::Vector3::Distance(PositionOf(path[i - 1]), PositionOf(path[i])) < needed)
      out_.Add(PathOf(path[i]),
               "is nearer its previous point than the hearse's turning circle allows (" +
                   std::to_string(needed) + " m)");
  if (SeenFromYard(PositionOf(path.front())))
    out_.Add(
        PathOf(path.front()),
        "hearses must appear out of the camera's view (the first point is visible from the yard)");
  if (SeenFromYard(PositionOf(path.back())))
    out_.Add(
        PathOf(path.back()),
        "hearses must leave out of the camera's view (the last point is visible from the yard)");
}

// Lane 0 and lane 1 each have their own hearse, car path, spawn point and route list. The hearse
// is parked at both ends of its stopping range, then the spawn point and each belt's route are
// tested against the volumes found there.
void RouteRules::CheckPorters(int lane) {
  const char* list = lane == 0 ? "CarryPanthList_1" : "CarryPanthList_2";
  const char* spawnField = lane == 0 ? "AIBirthPoint1" : "AIBirthPoint2";
  const char* carPath = lane == 0 ? "carPath1" : "carPath2";
  engine::GameObject* hearse = built_.hearses.size() > static_cast<std::size_t>(lane)
                                   ? built_.hearses[static_cast<std::size_t>(lane)]
                                   : nullptr;
  const engine::BoxCollider* hearseVolume = level::TriggerOn(hearse);
  if (!hearseVolume) {
    out_.Add(std::string("PathManager/") + carPath,
             "no parked hearse to test its porters against (car path or hearse volume missing)");
    return;
  }
  // The hearse stops anywhere within its arrival radius before point 3: test both ends.
  std::vector<engine::WorldShape> parked;
  // Both shapes come from the same collider, so each must be taken before the hearse moves again.
  for (float shortBy : {scene_.HearseArrivalRadius(), 0.0f}) {
    ParkHearse(*hearse, markers_.Route(carPath), shortBy);
    parked.push_back(level::VolumeOf(*hearseVolume));
  }
  // The loop ends with the hearse right at its stop; this sets it back to a full arrival radius
  // short. The test below reads the stored shapes, so the move doesn't affect it.
  ParkHearse(*hearse, markers_.Route(carPath), scene_.HearseArrivalRadius());
  // A point passes only if it lies in both parked volumes; being inside just one means a porter
  // could be missed, depending on where the hearse stopped.
  auto insideParked = [&](engine::Vector3 p) {
    return std::all_of(parked.begin(), parked.end(), [&](const engine::WorldShape& v) {
      return level::Contains(v, level::Lifted(p));
    });
  };

  engine::GameObject* spawn = markers_.Point(spawnField);
  if (spawn && !insideParked(PositionOf(spawn)))
    out_.Add(PathOf(spawn),
             "porters appear here and wait for a corpse inside their parked hearse's volume: it "
             "must lie inside it");

  const auto routes = markers_.RouteList(list);
  // Fewer routes than belts means there is at least one belt, so size() - 1 can't wrap below zero.
  // Four belts print as (0-3).
  if (routes.size() < built_.belts.size())
    out_.Add(std::string("PathManager/") + list, "needs a porter route for every belt id (0-" +
                                                     std::to_string(built_.belts.size() - 1) + ")");
  // Route k serves belt k. Missing routes were reported above as one entry, and routes beyond the
  // last belt are not looked at.
  for (std::size_t k = 0; k < routes.size() && k < built_.belts.size(); ++k) {
    const auto& route = routes[k];
    const std::string where = "PathManager/" + Entry(list, k);
    if (route.size() < 3) {
      out_.Add(where, "a porter route needs at least 3 points (out to the belt and back)");
      continue;
    }
    if (!insideParked(PositionOf(route.front())))
      out_.Add(where, "must start at its parking spot, inside the parked hearse's volume");
    if (!insideParked(PositionOf(route.back())))
      out_.Add(where,
               "must end inside the parked hearse's volume (the porter waits there for the next "
               "corpse)");
    const engine::BoxCollider* own = level::TriggerOn(built_.belts[k]);
    if (!own) continue;
    // The result is the index of the route point being walked to when the volume is entered, or
    // negative if the walk never enters it.
    const int reach =
        level::FirstApproachInto(PositionOf(route.front()), route, level::VolumeOf(*own));
    if (reach < 0) {
      out_.Add(where, "must pass through the unloading volume of belt " + std::to_string(k));
      continue;
    }
    for (std::size_t j = 0; j < built_.belts.size(); ++j) {
      const engine::BoxCollider* other = j == k ? nullptr : level::TriggerOn(built_.belts[j]);
      if (!other) continue;
      const int early =
          level::FirstApproachInto(PositionOf(route.front()), route, level::VolumeOf(*other));
      // Indices name the point walked to, not the place on the leg, so a tie leaves open which
      // belt is touched first and is reported too. With reach 2, another belt at 1 or 2 is
      // reported and one at 3 is not.
      if (early >= 0 && early <= reach)
        out_.Add(where, "passes through the unloading volume of belt " + std::to_string(j) +
                            " before belt " + std::to_string(k) +
                            "'s (the porter would unload there)");
    }
  }
}

void RouteRules::CheckWorshipRoutes() {
  const auto queue = markers_.Route("AIQueuePanth");
  // The queue line runs from the spawn end to the head, so mourners set out from its last point.
  // Without a queue the walk is tested from the world's origin.
  const engine::Vector3 head = queue.empty() ? engine::Vector3::Zero() : PositionOf(queue.back());
  const auto routes = markers_.RouteList("WorshipPanthList");
  if (routes.size() < built_.tombstones.size())
    out_.Add("PathManager/WorshipPanthList", "needs a mourners' route for every cemetery id (0-" +
                                                 std::to_string(built_.tombstones.size() - 1) +
                                                 ")");
  for (std::size_t i = 0; i < routes.size() && i < built_.tombstones.size(); ++i) {
    const auto& route = routes[i];
    const std::string where = "PathManager/" + Entry("WorshipPanthList", i);
    const engine::BoxCollider* volume = level::TriggerOn(built_.tombstones[i]);
    if (route.empty() || !volume) continue;
    // On a route of 4 points, entering on the way to point 2 passes, since point 3 remains;
    // entering on the way to point 3 is reported, since 3 + 1 reaches the size.
    const int approached = level::FirstApproachInto(head, route, level::VolumeOf(*volume));
    if (approached < 0)
      out_.Add(where, "must pass through the volume of tombstone " + std::to_string(i));
    else if (static_cast<std::size_t>(approached) + 1 >= route.size())
      out_.Add(where, "enters tombstone " + std::to_string(i) +
                          "'s volume on the way to its last point: "
                          "a point must follow (the mourners walk on to it after mourning)");
    if (route.back() && SeenFromYard(PositionOf(route.back())))
      out_.Add(PathOf(route.back()),
               "mourners leave the world here: it must be out of the camera's view");
  }
}

float RouteRules::QueueSpacing(LevelScene& scene) {
  // Starts at 0.4 + 2 x 0.3 = 1.0 m, so the result is never smaller, whatever the templates
  // measure.
  float widest = kQueueRay + 2 * kDefaultDepth;
  for (const char* name : kQueueTemplates) {
    engine::GameObject& figure = scene.Instantiate(std::string("Prefabs/Character/") + name);
    float ahead = 0.0f;
    if (engine::GameObject* ray = figure.FindChild("RayPos"))
      ahead = ray->transform().LocalPosition().z;
    float behind = 0.0f;
    bool shaped = false;
    for (const auto& component : figure.Components()) {
      const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
      if (!collider || collider->IsTrigger()) continue;
      // Reads depth from world bounds, which holds only while the new figure stands at the origin
      // facing along +z. Triggers don't count as body. A collider lying wholly ahead of the centre
      // gives depth 0, not the default.
      behind = std::max(behind, -collider->WorldBounds().min.z);
      shaped = true;
    }
    // A ray origin 0.3 m ahead and a body reaching 0.35 m behind give 0.3 + 0.4 + 0.35 = 1.05 m,
    // which beats the starting 1.0.
    widest = std::max(widest, ahead + kQueueRay + (shaped ? behind : kDefaultDepth));
    // Removed within the loop so that no measured figure stays in the level; ray and collider
    // pointers end with it.
    scene.Engine().GetWorld().DestroyImmediate(figure);
  }
  return widest;
}

void RouteRules::CheckQueue(float spacing) {
  const auto queue = markers_.Route("AIQueuePanth");
  if (queue.size() < 2) {
    out_.Add("PathManager/AIQueuePanth", "the mourners' queue line needs a spawn end and a head");
    return;
  }
  // Fifteen mourners have fourteen gaps between them: at 1.0 m spacing the line must be 14 m long.
  const float needed = spacing * (kQueuedMourners - 1);
  const float length = level::PolylineLength(queue);
  if (length < needed)
    out_.Add("PathManager/AIQueuePanth", "holds " + std::to_string(kQueuedMourners) + " mourners " +
                                             std::to_string(spacing) +
                                             " m apart only if at least " + std::to_string(needed) +
                                             " m long; it is " + std::to_string(length) + " m");
  if (engine::GameObject* spawn = markers_.Point("AIBirthPoint3")) {
    if (SeenFromYard(PositionOf(spawn)))
      out_.Add(PathOf(spawn), "mourners appear here: it must be out of the camera's view");
    if (engine::Vector3::Distance(PositionOf(spawn), PositionOf(queue.front())) > 0.5f)
      out_.Add("PathManager/AIQueuePanth",
               "the queue line starts at the mourners' spawn point AIBirthPoint3");
  }
}

void RouteRules::CheckFamilies(const char* field, const char* homeField, float spacing) {
  const auto points = markers_.Array(field);
  const std::string where = std::string("PointManager/") + field;
  // The size is tested first because begin() + 4 is valid only with four points or more. Points
  // after the fourth are ignored.
  if (points.size() < 4 ||
      std::find(points.begin(), points.begin() + 4, nullptr) != points.begin() + 4) {
    out_.Add(where, "needs 4 points: spawn, waiting spot, hand-over spot, exit");
    return;
  }
  const engine::GameObject* home = markers_.Point(homeField);
  // Without the carrier's home the remaining tests are skipped too, including line length and
  // view.
  if (!home) return;
  const engine::Vector3 h = PositionOf(home);
  const float toWait = engine::Vector3::Distance(PositionOf(points[1]), h);
  const float toHandOver = engine::Vector3::Distance(PositionOf(points[2]), h);
  if (toHandOver >= toWait)
    out_.Add(PathOf(points[2]),
             std::string("the hand-over spot [2] must be nearer the urn carrier's home ") +
                 homeField + " than the waiting spot [1]");
  // Independent of the test above: a hand-over spot 4 m from home with the waiting spot at 5 m
  // passes that one and fails here.
  if (toHandOver > kHandOverReach)
    out_.Add(PathOf(points[2]),
             std::string("the hand-over spot [2] must face the urn carrier at ") + homeField +
                 " (within " + std::to_string(kHandOverReach) + " m)");
  const float line = engine::Vector3::Distance(PositionOf(points[0]), PositionOf(points[1]));
  // Six families have five gaps, so 1.0 m spacing needs 5 m between spawn and waiting spot.
  const float needed = spacing * (kQueuedFamilies - 1);
  if (line < needed)
    out_.Add(where, "spawn [0] to waiting spot [1] holds " + std::to_string(kQueuedFamilies) +
                        " waiting families only if at least " + std::to_string(needed) + " m long");
  if (SeenFromYard(PositionOf(points[0])))
    out_.Add(PathOf(points[0]), "urn families appear here: it must be out of the camera's view");
  if (SeenFromYard(PositionOf(points[3])))
    out_.Add(PathOf(points[3]),
             "urn families leave the world here: it must be out of the camera's view");
}

}  // namespace app
