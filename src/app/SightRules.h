#pragma once
// The camera's rule on the level: the camera follows the player from the north-west, high
// up, so anything tall between it and the player hides the player. Along the paths the player
// walks in a fully built level (navigation paths from the birth point to every pile, drop
// point, money spot, pad, office and pickup, and from the first pile to every drop point,
// sampled every 0.5 m), the line from the camera to the player's head must pass no mesh.
#include <vector>

#include "app/LevelCheck.h"

namespace app {

class LevelMarkers;
class LevelScene;
struct LevelFacilities;

class SightRules {
 public:
  SightRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
             ViolationList& out)
      : scene_(scene), markers_(markers), built_(built), out_(out) {}
  void Check();

  // Where the player goes to play: piles, drop points, money, pads, offices, pickups.
  std::vector<engine::Vector3> Destinations() const;
  // Drop points (grave-pit and incinerator queues).
  std::vector<engine::Vector3> DropPoints() const;

 private:
  std::vector<engine::Vector3> WalkedSpots() const;

  LevelScene& scene_;
  const LevelMarkers& markers_;
  const LevelFacilities& built_;
  ViolationList& out_;
};

}  // namespace app
