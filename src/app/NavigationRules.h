#pragma once
// The rules on the navigation mesh of a fully built level (every facility standing, which
// cuts the most out of the mesh), for the figures that walk with navigation agents:
//  - staff: the staff office's spot, the idle area around the birth point (radius 3), every
//    belt's pick-up point and every grave pit's and incinerator's drop point are connected,
//    and a path to a pick-up or drop point ends inside that holder's trigger volume (the hand-
//    over happens there);
//  - urn carriers: each home spot reaches every urn shelf's volume and comes back to stand
//    exactly on the home spot (the carrier waits there when its destination is within 1 cm).
#include "app/LevelCheck.h"

namespace engine {
class Navigation;
}

namespace app {

class LevelMarkers;
class LevelScene;
struct LevelFacilities;

class NavigationRules {
 public:
  NavigationRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
                  ViolationList& out);
  void Check();

 private:
  void CheckStaff(engine::Vector3 birth);
  void CheckCarriers();
  // A path from `from` toward the holder's point must end inside the holder's volume.
  void CheckReachesVolume(engine::Vector3 from, const engine::GameObject* target,
                          const engine::GameObject* holder, const std::string& what);

  LevelScene& scene_;
  const LevelMarkers& markers_;
  const LevelFacilities& built_;
  ViolationList& out_;
  const engine::Navigation& nav_;
};

}  // namespace app
