#pragma once
// Turns a NavMeshSource into one Detour navigation mesh tile with Recast.
//
// Design note. The yard is small (tens of metres), so the whole scene is one tile built at
// scene load. Steps, in Recast's usual order: rasterize the ground, then fill in the obstacle
// boxes, in a voxel heightfield; filter spans agents cannot stand on; compact; erode by the agent
// radius; partition into regions (watershed); trace contours; make polygons (up to six
// corners) and the height detail; hand the result to Detour.
//
// Facts that shape it:
//   - Ground triangles get their area from their slope, not their winding, so either winding
//     works (Recast's own marking only accepts triangles facing +y).
//   - Obstacle boxes fill the columns they cover with one unwalkable span, after the ground
//     is rasterized. Those columns then carry no walkable span, so erosion keeps agents a
//     radius away, box tops never become islands, and no walkable air is left inside a box
//     taller than an agent. (Rasterizing a box's faces would leave the ground under it
//     walkable; a box added before the ground would hand its top the ground's area when the
//     spans merge.) Boxes no higher than a step merge into the ground and stay walkable.
//   - Recast leaves polygon flags at zero and every Detour query filters on flags: every
//     walkable polygon gets kWalkableFlag.
//   - Rasterized ground sits one cell height above the true ground (a span covers at least
//     one cell); the mesh reports its heightBias so that callers can lower every point back.
#include <memory>
#include <string>

#include "platform/engine/NavMeshSource.h"

class dtNavMesh;

namespace backend {

struct DtNavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using DtNavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshDeleter>;

struct RecastBuildResult {
  DtNavMeshPtr mesh;  // null when the build failed
  std::string error;  // why it failed
  int polygons = 0;
  float heightBias = 0.0f;  // metres the mesh surface lies above the source ground
};

class RecastMeshBuilder {
 public:
  static constexpr unsigned short kWalkableFlag = 0x01;

  static RecastBuildResult Build(const engine::NavMeshSource& source);
};

}  // namespace backend
