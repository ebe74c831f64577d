#pragma once
// The rules on the level's routes and the spots figures walk between:
//  - car paths: parking at point 3 with a point after it; points farther apart than the
//    hearse's turning circle (else it may circle a point it cannot reach); they start and end
//    out of the camera's view from anywhere in the yard (hearses drive in from off screen);
//  - porters: each spawn point and each route's first and last points lie inside the parked
//    hearse's volume (it serves porters standing there, wherever in its arrival radius it
//    stopped); each route to belt k passes through belt k's unloading volume, and through
//    no other belt's before it (a carrying porter unloads at the first belt it touches);
//  - mourners: the queue line holds 15 mourners spaced by their queue ray; each plot's
//    route, walked from the head of the queue, enters the tombstone's volume while a point
//    after the approached one remains (the mourner resumes at the next point); spawn and
//    route ends are out of view;
//  - urn families: four points in order, the hand-over spot nearer the carrier's home than
//    the waiting spot, a waiting line for six families, spawn and exit out of view.
#include <vector>

#include "app/LevelCheck.h"

namespace app {

class LevelMarkers;
class LevelScene;
struct LevelFacilities;

class RouteRules {
 public:
  RouteRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
             ViolationList& out);
  void Check();

  // Centre-to-centre distance of two figures standing in a queue: the queue ray (0.4 m from
  // the ray origin "RayPos") plus the figure's depth behind its centre, from the templates
  // of the mourners and urn families ("02" to "06"); the widest one counts.
  static float QueueSpacing(LevelScene& scene);

 private:
  void CheckCarPath(const char* field);
  void CheckPorters(int lane);
  void CheckWorshipRoutes();
  void CheckQueue(float spacing);
  void CheckFamilies(const char* field, const char* home, float spacing);
  // Whether the camera, following the player anywhere on the walkable yard, can see it.
  bool SeenFromYard(engine::Vector3 point) const;

  LevelScene& scene_;
  const LevelMarkers& markers_;
  const LevelFacilities& built_;
  ViolationList& out_;
  std::vector<engine::Vector3> yardSamples_;
};

}  // namespace app
