#pragma once
// A top-down map of a game scene with every facility built: the ground and the walkable
// yard, everything the meshes cover (taller things drawn over lower ones), trigger volumes
// (yellow outlines), the anchors with their names, the routes, and what the camera sees from
// the player's spawn point. North is up; one picture per scene (`quietacres --map FILE.png`).
#include <iosfwd>
#include <string>

#include "core/GameEnums.h"

namespace app {

class LevelMarkers;
class LevelScene;
class MapRaster;
struct LevelFacilities;

// Draws the loaded scene (after BuildEverything) at pixelsPerMetre.
MapRaster DrawLevelMap(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
                       float pixelsPerMetre = 16.0f);

// The command: loads the scene, draws it and writes the PNG. Exit status 0, or 1 with one
// line on err.
int WriteLevelMap(const std::string& assetDir, SceneType scene, const std::string& file,
                  std::ostream& out, std::ostream& err);

}  // namespace app
