#pragma once
// What the engine needs from a navigation library: build a mesh from a source, answer
// queries on it, and run a crowd of agents on it. The Recast/Detour backend implements it
// (backend::InstallRecastNavigation); without one installed, navigation is off.
//
// All positions are world positions in the game's space. Positions handed in as "on the mesh"
// come from SamplePosition; agent ids come from AddAgent and stay valid until RemoveAgent or
// the next Build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/NavMeshSource.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct NavMeshBuildReport {
  bool ok = false;
  std::string error;          // why the build failed, when it did
  double milliseconds = 0.0;  // wall time of the build
  int polygons = 0;           // polygons of the finished mesh
};

// How an agent moves; the crowd takes new values at once.
struct NavAgentParams {
  float radius = 0.35f;       // metres
  float height = 1.8f;        // metres
  float speed = 3.5f;         // metres per second, top speed
  float acceleration = 8.0f;  // metres per second squared
  bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentState {
  Vector3 position;
  Vector3 velocity;          // metres per second
  bool walking = false;      // has a move target it is steering toward
  bool pathPending = false;  // the path to the target is still being searched
  bool partial = false;      // the target cannot be reached; it walks to the nearest point
};

class NavMeshBackend {
 public:
  virtual ~NavMeshBackend() = default;

  // Replaces the mesh (and empties the crowd).
  virtual NavMeshBuildReport Build(const NavMeshSource& source) = 0;

  // Queries.
  // The nearest mesh point within maxDistance metres of point.
  virtual bool SamplePosition(Vector3 point, float maxDistance, Vector3& out) const = 0;
  // Corner points from `from` to `to` (both on the mesh), ending at the reachable point
  // nearest `to`; false when there is no path at all.
  virtual bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const = 0;

  // The crowd.
  virtual int AddAgent(Vector3 positionOnMesh, const NavAgentParams& params) = 0;  // -1: full
  virtual void RemoveAgent(int agent) = 0;
  virtual void SetAgentParams(int agent, const NavAgentParams& params) = 0;
  virtual bool SetTarget(int agent, Vector3 targetOnMesh) = 0;
  // No target any more; the agent stands still at once.
  virtual void Stop(int agent) = 0;
  // Puts the agent at a mesh point, standing, without a target.
  virtual void Place(int agent, Vector3 positionOnMesh) = 0;
  // Advances every agent by seconds.
  virtual void Update(float seconds) = 0;
  virtual NavAgentState Agent(int agent) const = 0;
  // Length of the agent's path from where it stands to its target.
  virtual float RemainingDistance(int agent) const = 0;
};

using NavMeshBackendFactory = std::function<std::unique_ptr<NavMeshBackend>()>;

}  // namespace engine
