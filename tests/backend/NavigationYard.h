#pragma once
// The test yard of the navigation tests: a headless engine with the Recast backend and a
// 40 x 40 m ground at y = 0 (x and z from -20 to 20), cut by a wall 20 m long along x
// (x from -10 to 10), 1 m thick and 2 m high, standing on z = 0. The engine loop runs at 60
// frames a second.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/RecastNavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshSource.h"

namespace navtest {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWallHalfLength = 10.0f;
constexpr float kWallHalfThickness = 0.5f;

inline engine::NavMeshSource YardSource() {
  engine::NavMeshSource source;
  source.AddRectangle({0, 0, 0}, 40.0f, 40.0f);
  source.AddObstacle({0, 1, 0}, {2 * kWallHalfLength, 2, 2 * kWallHalfThickness});
  return source;
}

// How far a point lies outside the wall's footprint (negative inside).
inline float DistanceOutsideWall(Vector3 p) {
  float dx = std::fabs(p.x) - kWallHalfLength;
  float dz = std::fabs(p.z) - kWallHalfThickness;
  if (dx <= 0 && dz <= 0) return std::max(dx, dz);
  return std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f));
}

class Yard {
 public:
  explicit Yard(bool buildMesh = true) : engine_(std::make_unique<engine::Engine>(Setup())) {
    backend::InstallRecastNavigation();
    if (buildMesh) Build();
  }

  const engine::NavMeshBuildReport& Build(const engine::NavMeshSource& source = YardSource()) {
    return Nav().Build(source);
  }

  engine::NavMeshAgent& AddAgent(const std::string& name, Vector3 at, float speed = 3.5f) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    agent.speed = speed;
    return agent;
  }

  void Run(float seconds) {
    for (int i = 0, n = Frames(seconds); i < n; ++i) engine_->RunFrame(kFrame);
  }
  // Runs frames until done() holds (true) or the time is up (false); each() after every frame.
  bool RunUntil(const std::function<bool()>& done, float seconds,
                const std::function<void()>& each = {}) {
    for (int i = 0, n = Frames(seconds); i < n; ++i) {
      engine_->RunFrame(kFrame);
      if (each) each();
      if (done()) return true;
    }
    return false;
  }

  engine::Engine& Engine() { return *engine_; }
  engine::Navigation& Nav() { return engine_->GetNavigation(); }

 private:
  static engine::EngineSetup Setup() { return engine::EngineSetup{}; }
  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

  std::unique_ptr<engine::Engine> engine_;
};

inline Vector3 Position(const engine::NavMeshAgent& agent) { return agent.transform().Position(); }

}  // namespace navtest
