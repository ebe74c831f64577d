#pragma once
// The navigation mesh of the running scene and the crowd of agents that walk it, advanced
// once per frame by the engine (frame stage 6, after tweens and before late updates).
//
// The mesh and crowd live in a backend made by the installed factory (the Recast/Detour one:
// backend::InstallRecastNavigation). Agents register here when they are enabled, whether or
// not a mesh exists yet; every Build puts the registered agents into the new crowd. With no
// factory installed, or no mesh, navigation is off: agents stand still and queries fail.
#include <memory>
#include <vector>

#include "platform/engine/NavMeshBackend.h"
#include "platform/engine/NavMeshSource.h"
#include "platform/engine/Vector3.h"

namespace engine {

class NavMeshAgent;
class World;

class Navigation {
 public:
  // The crowd moves in steps of this length whatever the frame rate (steering a crowd costs
  // about two microseconds per walking agent per step, most of it finding the path's next
  // corners and moving along the mesh); agents' transforms are interpolated between the last
  // two steps, so they trail the crowd by less than one step. At 15 Hz a walker's stop at its
  // stopping distance comes a step too late to stay within 10 cm of it.
  static constexpr float kCrowdStep = 1.0f / 20.0f;  // seconds

  Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;
  ~Navigation();

  // The process-wide maker of backends (installed once at start-up by the app and tests).
  static void InstallBackendFactory(NavMeshBackendFactory factory);
  static bool HasBackendFactory();

  // Builds the mesh (replacing any old one) and puts the enabled agents on it; agents that
  // were walking walk on to their destinations. The engine builds it from the world after
  // loading a scene; the game builds it again when it changes the level (a facility built).
  // The report carries the build time (for tools; it is not logged, so runs stay repeatable).
  const NavMeshBuildReport& Build(const NavMeshSource& source);
  // Gathers the source from the active objects of the world, then builds.
  const NavMeshBuildReport& BuildFromWorld(const World& world);
  bool HasMesh() const { return backend_ != nullptr; }
  const NavMeshBuildReport& LastBuild() const { return lastBuild_; }

  // Frame stage 6: the crowd steps as often as the frame time holds, then agents'
  // transforms follow it.
  void Update(float deltaTime);
  // The scene is about to be replaced: forget the mesh. Agents that stay registered (on
  // persistent objects) join the next mesh.
  void Clear();

  // Corner points of the path between the mesh points nearest from and to, starting at from's
  // and ending at the reachable point nearest to; false (and no corners) without a path.
  bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
  // The nearest mesh point within maxDistance metres; false when there is none.
  bool SamplePosition(Vector3 point, float maxDistance, Vector3& out) const;

  // Agent bookkeeping (NavMeshAgent calls these as it is enabled and disabled).
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  NavMeshBackend* Backend() const { return backend_.get(); }
  std::size_t AgentCount() const { return agents_.size(); }

 private:
  void Fail(const std::string& message);
  void LeaveAllAgents();

  std::unique_ptr<NavMeshBackend> backend_;
  std::vector<NavMeshAgent*> agents_;
  NavMeshBuildReport lastBuild_;
  float sinceCrowdStep_ = 0.0f;  // seconds of game time not yet stepped
  bool warnedOff_ = false;
};

}  // namespace engine
