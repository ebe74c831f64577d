#pragma once
// What a navigation mesh is built from: walkable ground (triangles, or axis-aligned
// rectangles at a height) and solid obstacle boxes, in world space, plus the build settings.
// The gatherer (NavMeshGatherer) fills one from a loaded scene; tests and benchmarks fill one
// by hand.
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {

// How finely the ground is sampled and which agent the mesh is cut for. Agents of another
// radius still walk it, but the mesh keeps walls only agentRadius away.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;        // metres, horizontal sampling step
  float cellHeight = 0.1f;      // metres, vertical sampling step
  float agentHeight = 1.8f;     // metres of headroom a walkable spot needs
  float agentRadius = 0.35f;    // metres the mesh keeps from walls and obstacles
  float agentMaxClimb = 0.3f;   // metres, highest step walked over
  float agentMaxSlope = 45.0f;  // degrees, steepest walkable ground
  int maxAgents = 128;          // the most agents the crowd holds (it makes room as they join)
};

// A walkable triangle; either winding is accepted.
struct NavMeshTriangle {
  Vector3 a, b, c;
};

// A flat walkable rectangle: centre (its y is the ground height), extent along x and along z.
struct NavMeshRectangle {
  Vector3 center;
  float sizeX = 0.0f;  // metres
  float sizeZ = 0.0f;  // metres
};

// A solid box agents walk around: world centre, full size along its own axes, and its turn
// about +y (degrees, positive turns +z toward +x).
struct NavMeshBox {
  Vector3 center;
  Vector3 size;
  float yaw = 0.0f;
};

struct NavMeshSource {
  NavMeshBuildSettings settings;
  std::vector<NavMeshTriangle> triangles;
  std::vector<NavMeshRectangle> rectangles;
  std::vector<NavMeshBox> obstacles;

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c) { triangles.push_back({a, b, c}); }
  void AddRectangle(Vector3 center, float sizeX, float sizeZ) {
    rectangles.push_back({center, sizeX, sizeZ});
  }
  void AddObstacle(Vector3 center, Vector3 size, float yaw = 0.0f) {
    obstacles.push_back({center, size, yaw});
  }
  bool HasGround() const { return !triangles.empty() || !rectangles.empty(); }
};

}  // namespace engine
