/*
 * Keeps the registered agents in step with one replaceable backend, which holds both mesh and
 * crowd. A build empties the old crowd, makes a new backend and joins the agents only if the mesh
 * succeeds, so afterwards a non-null `backend_` means a usable mesh. Each frame adds its time to
 * `sinceCrowdStep_`, spends it in fixed crowd steps and uses the remainder to blend the agents'
 * transforms.
 */
#include "platform/engine/Navigation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshGatherer.h"

namespace engine {

namespace {

// A hitch longer than this many crowd steps is not walked in full.
constexpr int kMaxCrowdStepsPerFrame = 8;

// A function-local static is made at first use, so a factory can be installed however early in
// start-up.
NavMeshBackendFactory& Factory() {
  static NavMeshBackendFactory factory;
  return factory;
}

void WriteLog(const std::string& line) {
  if (Engine::HasCurrent()) Engine::Current().Log().Write(line);
}

}  // namespace

Navigation::Navigation() = default;

Navigation::~Navigation() {
  for (NavMeshAgent* agent : agents_) agent->ForgetNavigation();
}

void Navigation::InstallBackendFactory(NavMeshBackendFactory factory) {
  Factory() = std::move(factory);
}

bool Navigation::HasBackendFactory() { return static_cast<bool>(Factory()); }

const NavMeshBuildReport& Navigation::Build(const NavMeshSource& source) {
  // The old mesh goes first, so a build that returns early below leaves navigation off instead of
  // running on stale ground.
  Clear();
  lastBuild_ = {};
  if (!source.HasGround()) {  // a scene without navigation, not a broken one: nothing to say
    lastBuild_.error = "the scene has no walkable ground";
    return lastBuild_;
  }
  if (!Factory()) {
    if (!warnedOff_) WriteLog("navigation is off: no navigation backend is installed");
    warnedOff_ = true;
    lastBuild_.error = "no navigation backend is installed";
    return lastBuild_;
  }
  backend_ = Factory()();
  lastBuild_ = backend_->Build(source);
  if (!lastBuild_.ok) {
    // `Fail` drops the new backend, which no agent has joined yet.
    Fail("navigation mesh build failed: " + lastBuild_.error);
    return lastBuild_;
  }
  for (NavMeshAgent* agent : agents_) agent->JoinCrowd(*backend_);
  return lastBuild_;
}

const NavMeshBuildReport& Navigation::BuildFromWorld(const World& world) {
  return Build(NavMeshGatherer::FromWorld(world));
}

void Navigation::Fail(const std::string& message) {
  WriteLog(message);
  backend_.reset();
}

void Navigation::Update(float deltaTime) {
  if (!backend_ || deltaTime <= 0.0f) return;
  bool anyWalking = false;
  // `|=` does not short-circuit as `||` would, so `BeforeCrowdUpdate` runs on each agent even
  // after one is found walking.
  for (NavMeshAgent* agent : agents_) anyWalking |= agent->BeforeCrowdUpdate();
  if (!anyWalking) {
    // A crowd of standing figures (staff waiting, carriers at home) costs nothing; the last
    // arrivals finish their way onto their destinations.
    sinceCrowdStep_ = 0.0f;
    for (NavMeshAgent* agent : agents_) agent->Follow(1.0f, deltaTime);
    return;
  }
  // With 0.03 s carried over, a 0.09 s frame makes 0.12 s: two steps of 0.05 s run and the 0.02 s
  // left gives an alpha of 0.4.
  sinceCrowdStep_ += deltaTime;
  for (int steps = 0; sinceCrowdStep_ >= kCrowdStep; ++steps) {
    if (steps == kMaxCrowdStepsPerFrame) {  // a long hitch: the rest of it is not walked
      sinceCrowdStep_ = 0.0f;
      break;
    }
    backend_->Update(kCrowdStep);
    for (NavMeshAgent* agent : agents_) agent->EndCrowdStep();
    sinceCrowdStep_ -= kCrowdStep;
  }
  float alpha = sinceCrowdStep_ / kCrowdStep;
  for (NavMeshAgent* agent : agents_) agent->Follow(alpha, deltaTime);
}

void Navigation::Clear() {
  // Agents must leave while the backend they joined still exists.
  LeaveAllAgents();
  backend_.reset();
}

void Navigation::LeaveAllAgents() {
  for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
}

// Both ends are first snapped to the mesh, and an end with no mesh point within `kSnapDistance`
// means no path.
bool Navigation::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  if (!backend_) return false;
  Vector3 start, end;
  if (!backend_->SamplePosition(from, NavMeshAgent::kSnapDistance, start)) return false;
  if (!backend_->SamplePosition(to, NavMeshAgent::kSnapDistance, end)) return false;
  return backend_->FindPath(start, end, corners);
}

bool Navigation::SamplePosition(Vector3 point, float maxDistance, Vector3& out) const {
  return backend_ && backend_->SamplePosition(point, maxDistance, out);
}

void Navigation::Register(NavMeshAgent& agent) {
  // A second registration is ignored, so an agent is updated once per step.
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  if (backend_) agent.JoinCrowd(*backend_);
}

void Navigation::Unregister(NavMeshAgent& agent) {
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  agent.LeaveCrowd();
  agents_.erase(it);
}

}  // namespace engine
