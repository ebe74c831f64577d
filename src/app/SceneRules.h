#pragma once
// The rules on a scene's own entries and anchors:
//  - the asset files load without warnings (a misspelt field is silently lost otherwise);
//  - every PointManager anchor is set and every array covers the ids the game indexes it
//    with (4 belts, 14 cemeteries, 2 incinerators, 4 urn-family points each, 4 guide-line
//    corners);
//  - GameManager's scene-set values: sceneType matching the scene, a positive frame rate,
//    randomNum empty, both office buildings set, each with its reception volume and a door
//    with two wings; the ad manager's pause `timing` not negative;
//  - every unlock pad's spot is clear of the solids of the level and of what it builds (the
//    player stands on the pad when the facility appears);
//  - the six mission chains: each non-empty, TaskID the chain's index, TargetTaskID the next
//    mission or -1 for the last, targets growing and reachable, awards in whole coins of 10.
#include "app/LevelCheck.h"

namespace app {

class LevelMarkers;
class LevelScene;
struct LevelFacilities;

class SceneRules {
 public:
  SceneRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
             ViolationList& out);
  void Check();

 private:
  void CheckLoadLog();
  void CheckAnchors();
  void CheckManagers();
  void CheckOffice(const engine::GameObject* office, const char* field, const char* reception);
  void CheckPads();
  void CheckTasks();

  LevelScene& scene_;
  const LevelMarkers& markers_;
  const LevelFacilities& built_;
  ViolationList& out_;
};

}  // namespace app
