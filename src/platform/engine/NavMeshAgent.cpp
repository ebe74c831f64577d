#include "platform/engine/NavMeshAgent.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// The game moved the transform when it is farther than this from where the crowd put it.
constexpr float kMovedDistanceSq = 1e-3f * 1e-3f;  // square metres
// Slower than this an agent keeps its facing (it is standing or being nudged).
constexpr float kTurnMinSpeed = 0.1f;  // metres per second
// Destinations closer than this to the one being walked to are the same destination.
constexpr float kSameDestinationSq = 1e-4f * 1e-4f;  // square metres

bool Near(Vector3 a, Vector3 b, float distanceSq) { return (a - b).SqrMagnitude() <= distanceSq; }

}  // namespace

void NavMeshAgent::Reflect(FieldVisitor& v) {
  v("speed", speed);
  v("angularSpeed", angularSpeed);
  v("acceleration", acceleration);
  v("stoppingDistance", stoppingDistance);
  v("radius", radius);
  v("height", height);
}

// --- lifecycle ----------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
  if (!Engine::HasCurrent()) return;
  navigation_ = &Engine::Current().GetNavigation();
  warnedOffMesh_ = false;
  navigation_->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (navigation_) navigation_->Unregister(*this);
  navigation_ = nullptr;
  Halt();
}

void NavMeshAgent::JoinCrowd(NavMeshBackend& backend) {
  backend_ = &backend;
  synced_ = transform().Position();
  MarkSeen();
  Vector3 onMesh;
  if (!backend.SamplePosition(synced_, kSnapDistance, onMesh)) {
    WarnOnce("is not on the navigation mesh");
    return;
  }
  crowdId_ = backend.AddAgent(onMesh, Params());
  if (crowdId_ < 0) {
    WarnOnce("cannot join the navigation crowd: it is full");
    return;
  }
  pushed_ = Params();
  Halt();
  walking_ = false;
  StandAt(onMesh);
  if (hasDestination_) {
    if (!backend.SamplePosition(requested_, kSnapDistance, target_))
      target_ = requested_;
    else if (!stopped_ && !arrived_)
      RequestTarget();
  }
}

void NavMeshAgent::LeaveCrowd() {
  if (crowdId_ >= 0 && backend_) backend_->RemoveAgent(crowdId_);
  crowdId_ = -1;
  backend_ = nullptr;
  if (arriving_) arrived_ = true;  // it was all but there
  arriving_ = false;
  walking_ = false;
  Halt();
}

void NavMeshAgent::WarnOnce(const char* what) {
  if (warnedOffMesh_ || !Engine::HasCurrent()) return;
  warnedOffMesh_ = true;
  Engine::Current().Log().Write("NavMeshAgent " + gameObject().Path() + " " + what);
}

// --- what the game calls ------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (hasDestination_ && Near(target, requested_, kSameDestinationSq)) {
    if (walking_) return true;
    bool stillThere = Near(transform().Position(), target_, kArrivalTolerance * kArrivalTolerance);
    if (arrived_ && stillThere) return true;
  }
  requested_ = target;
  target_ = target;
  hasDestination_ = true;
  arrived_ = false;
  if (crowdId_ < 0) return backend_ == nullptr;  // no mesh yet: walked to once there is one
  if (!backend_->SamplePosition(target, kSnapDistance, target_)) {
    target_ = target;
    StandWhereSeen();
    return false;
  }
  if (!stopped_) RequestTarget();
  return true;
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (crowdId_ < 0) return;
  if (stopped) {
    StandWhereSeen();
  } else if (hasDestination_ && !arrived_) {
    RequestTarget();
  }
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (crowdId_ >= 0) StandWhereSeen();
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!backend_) {
    SyncTransform(position);
    return false;
  }
  Vector3 onMesh;
  if (!backend_->SamplePosition(position, kSnapDistance, onMesh)) return false;
  if (crowdId_ < 0) {
    transform().SetPosition(onMesh);
    JoinCrowd(*backend_);
  } else {
    PlaceAt(onMesh);
  }
  return isOnNavMesh();
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  if (crowdId_ >= 0 && walking_ && !arriving_) return backend_->RemainingDistance(crowdId_);
  return Vector3::Distance(transform().Position(), target_);
}

bool NavMeshAgent::hasPath() const {
  return walking_ && crowdId_ >= 0 && (arriving_ || !backend_->Agent(crowdId_).pathPending);
}

bool NavMeshAgent::pathPending() const {
  return walking_ && crowdId_ >= 0 && !arriving_ && backend_->Agent(crowdId_).pathPending;
}

// --- the per-frame sync -------------------------------------------------------------------

bool NavMeshAgent::BeforeCrowdUpdate() {
  if (!backend_) return false;
  const bool moved = MovedByTheGame();
  if (crowdId_ < 0) {
    if (moved) JoinCrowd(*backend_);
    return walking_;
  }
  if (moved) {
    Vector3 onMesh;
    if (backend_->SamplePosition(transform().Position(), kSnapDistance, onMesh)) PlaceAt(onMesh);
  }
  NavAgentParams params = Params();
  if (!(params == pushed_)) {
    backend_->SetAgentParams(crowdId_, params);
    pushed_ = params;
  }
  return walking_;
}

void NavMeshAgent::EndCrowdStep() {
  if (crowdId_ < 0) return;
  from_ = to_;
  if (arriving_) {  // the transform has come the last step: it stands on its destination
    arriving_ = false;
    walking_ = false;
    arrived_ = true;
    Halt();
    return;
  }
  NavAgentState state = backend_->Agent(crowdId_);
  if (!walking_) {
    // Standing figures do not give way: walkers steer around them, and a walker that bumps
    // one is pushed off alone.
    if (!Near(state.position, to_, kMovedDistanceSq)) backend_->Place(crowdId_, to_);
    return;
  }
  if (Near(state.position, target_, kArrivalTolerance * kArrivalTolerance)) {
    // Close enough: end exactly on the destination, as the game's arrival checks expect.
    backend_->Place(crowdId_, target_);
    StartArrival(target_);
    return;
  }
  if (stoppingDistance > kArrivalTolerance && !state.pathPending &&
      Near(state.position, target_, stoppingDistance * stoppingDistance) &&
      backend_->RemainingDistance(crowdId_) <= stoppingDistance) {
    backend_->Stop(crowdId_);
    StartArrival(state.position);
    return;
  }
  to_ = state.position;
  velocity_ = state.velocity;
  AimAlong(velocity_);
}

void NavMeshAgent::Follow(float alpha, float deltaTime) {
  if (crowdId_ < 0) return;
  Vector3 p = Vector3::LerpUnclamped(from_, to_, alpha);
  if (p != synced_) SyncTransform(p);
  Turn(deltaTime);
}

// The transform is read only when it (or a parent) changed since the agent last put it or
// looked at it: most frames nobody but the agent touches it.
bool NavMeshAgent::MovedByTheGame() {
  if (!transform().ChangedSince(seenStamp_)) return false;
  if (!Near(transform().Position(), synced_, kMovedDistanceSq)) return true;
  MarkSeen();
  return false;
}

void NavMeshAgent::MarkSeen() { seenStamp_ = Transform::LatestStamp(); }

NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.radius = std::max(0.0f, radius);
  p.height = std::max(0.01f, height);
  p.speed = std::max(0.0f, speed);
  p.acceleration = std::max(0.0f, acceleration);
  return p;
}

void NavMeshAgent::RequestTarget() {
  walking_ = backend_->SetTarget(crowdId_, target_);
  arrived_ = false;
  arriving_ = false;
}

// The crowd agent stands at its end; the transform walks there over the next crowd step,
// and the agent counts as walking until it does.
void NavMeshAgent::StartArrival(Vector3 position) {
  to_ = position;
  arriving_ = true;
}

void NavMeshAgent::PlaceAt(Vector3 positionOnMesh) {
  backend_->Place(crowdId_, positionOnMesh);
  StandAt(positionOnMesh);
  Halt();
  walking_ = false;
  arriving_ = false;
  if (hasDestination_ && !stopped_ && !arrived_) RequestTarget();
}

// The crowd agent may be up to a crowd step ahead of the transform: it is put back under the
// figure, so that a stopped figure does not drift on.
void NavMeshAgent::StandWhereSeen() {
  Vector3 here = transform().Position();
  backend_->Place(crowdId_, here);
  StandAt(here);
  Halt();
  walking_ = false;
  arriving_ = false;
}

void NavMeshAgent::StandAt(Vector3 position) {
  from_ = to_ = position;
  SyncTransform(position);
}

// synced_ keeps the position as given: read back through a parent it may differ in the last
// bits, far below what counts as a move by the game.
void NavMeshAgent::SyncTransform(Vector3 position) {
  transform().SetPosition(position);
  synced_ = position;
  MarkSeen();
}

void NavMeshAgent::Halt() {
  velocity_ = Vector3::Zero();
  turning_ = false;  // a standing figure keeps the facing the game gives it
}

void NavMeshAgent::AimAlong(Vector3 velocity) {
  Vector3 flat{velocity.x, 0.0f, velocity.z};
  turning_ = flat.SqrMagnitude() >= kTurnMinSpeed * kTurnMinSpeed;
  if (turning_) facing_ = Quaternion::LookRotation(flat);
}

void NavMeshAgent::Turn(float deltaTime) {
  if (!turning_) return;
  Quaternion now = transform().Rotation();
  if (Quaternion::ApproximatelyEqual(now, facing_)) return;
  transform().SetRotation(Quaternion::RotateTowards(now, facing_, angularSpeed * deltaTime));
  MarkSeen();
}

}  // namespace engine
