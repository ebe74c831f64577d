#include "platform/backend/RecastNavMesh.h"

// Design note. One Detour mesh (from RecastMeshBuilder), one query object for the engine's
// own queries, and one DetourCrowd. The engine's agent ids index crowdIndex_, which holds
// each agent's slot in the crowd.
//
// Every crowd update walks all of the crowd's slots, used or not, several times over, so
// the crowd starts with room for a few agents (kFirstCrowdRoom, more than the game's
// workers and carriers together) and is made anew with twice the room when it is full, up
// to the settings' maxAgents. Moving into the larger crowd keeps each agent's place, speed,
// settings and target; its path is searched again there.
//
// Heights: the mesh surface lies heightBias above the ground it was built from, so every
// point going in is raised by it and every point coming out lowered by it; the game sees
// agents standing on its own ground.
//
// Agents steer with obstacle avoidance but without the crowd's separation push: near a
// goal the crowd slows an agent down, and the push from a neighbour a few metres away then
// balances that slow approach, leaving the agent standing short of its destination for good.
// Nor do they re-check the sight line along their path every frame (a ray cast per agent per
// frame, a quarter of the crowd's cost): paths are already pulled straight between corners.
// Nor is the path searched again twice a second for a shortcut (the crowd's topology
// optimisation): every path is a full search of a small, unchanging mesh to begin with, and
// searching again cost a few per cent of the crowd's time.
//
// Stop and Place act at once (they zero the agent's velocities and, for Place, reset its
// corridor as adding the agent would), because the game stops a figure inside a trigger
// volume and expects it to stay there.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/backend/RecastMeshBuilder.h"
#include "platform/engine/Navigation.h"

namespace backend {

namespace {

using engine::NavAgentParams;
using engine::NavAgentState;
using engine::NavMeshBuildReport;
using engine::NavMeshSource;
using engine::Vector3;

constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// Points handed in as "on the mesh" are looked up within this box (half extents, metres).
constexpr float kLocateHalfExtents[3] = {0.5f, 1.0f, 0.5f};
// The crowd's proximity grid and placement box are sized for agents up to this radius.
constexpr float kMaxCrowdAgentRadius = 2.0f;  // metres
// Every agent uses the crowd's avoidance setting with this index (see SetUpAvoidance): the
// coarsest, which still keeps ten crossing agents apart at a fraction of the finer ones' cost.
constexpr unsigned char kAvoidanceType = 0;
// Metres beyond an agent's collision query range within which another agent still counts as
// near (the crowd looks for neighbours after its path checks, which may move an agent).
constexpr float kNeighbourMargin = 0.5f;
// Slots of a new crowd (see the design note).
constexpr int kFirstCrowdRoom = 16;

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

float Distance(const float* a, const float* b) {
  float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Zero(float* v) { v[0] = v[1] = v[2] = 0.0f; }

class RecastNavMesh final : public engine::NavMeshBackend {
 public:
  NavMeshBuildReport Build(const NavMeshSource& source) override;

  bool SamplePosition(Vector3 point, float maxDistance, Vector3& out) const override;
  bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const override;

  int AddAgent(Vector3 positionOnMesh, const NavAgentParams& params) override;
  void RemoveAgent(int agent) override;
  void SetAgentParams(int agent, const NavAgentParams& params) override;
  bool SetTarget(int agent, Vector3 targetOnMesh) override;
  void Stop(int agent) override;
  void Place(int agent, Vector3 positionOnMesh) override;
  void Update(float seconds) override;
  NavAgentState Agent(int agent) const override;
  float RemainingDistance(int agent) const override;

 private:
  void ToMesh(Vector3 p, float* out) const {
    out[0] = p.x;
    out[1] = p.y + heightBias_;
    out[2] = p.z;
  }
  Vector3 FromMesh(const float* p) const { return {p[0], p[1] - heightBias_, p[2]}; }
  // The polygon under a point already on the mesh, and the point on it.
  dtPolyRef Locate(Vector3 point, float* onPoly) const;
  const dtQueryFilter* Filter() const { return crowd_->getFilter(0); }
  dtCrowdAgentParams CrowdParams(const NavAgentParams& p) const;
  // A crowd with room for `room` agents on the mesh; null when Detour cannot make one.
  std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(int room) const;
  bool GrowCrowd();
  static void MoveAgent(const dtCrowdAgent& from, dtCrowd& to, int index);
  int CrowdIndex(int agent) const { return crowdIndex_[static_cast<std::size_t>(agent)]; }
  dtCrowdAgent* CrowdAgent(int agent) const { return crowd_->getEditableAgent(CrowdIndex(agent)); }
  void AvoidOnlyAmongOthers();
  // No other agent within reach of a's neighbour query.
  bool Alone(int agent, const dtCrowdAgent& a) const;

  DtNavMeshPtr mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  float heightBias_ = 0.0f;
  int maxAgents_ = 0;            // the most the crowd may grow to hold
  std::vector<int> crowdIndex_;  // engine agent id -> crowd slot; -1: a free id
  std::vector<int> agents_;      // engine ids in use, in the order they joined
};

NavMeshBuildReport RecastNavMesh::Build(const NavMeshSource& source) {
  auto started = std::chrono::steady_clock::now();
  crowd_.reset();
  agents_.clear();
  crowdIndex_.clear();
  query_.reset();
  mesh_.reset();
  NavMeshBuildReport report;
  RecastBuildResult built = RecastMeshBuilder::Build(source);
  if (!built.mesh) {
    report.error = built.error;
    return report;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(built.mesh.get(), kQueryNodes))) {
    report.error = "could not set up the mesh queries and the crowd";
    return report;
  }
  mesh_ = std::move(built.mesh);
  query_ = std::move(query);
  maxAgents_ = source.settings.maxAgents;
  crowd_ = MakeCrowd(std::min(kFirstCrowdRoom, maxAgents_));
  if (!crowd_) {
    query_.reset();
    mesh_.reset();
    report.error = "could not set up the mesh queries and the crowd";
    return report;
  }
  heightBias_ = built.heightBias;
  report.ok = true;
  report.polygons = built.polygons;
  report.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return report;
}

// The crowd carries four settings from coarse to fine sampling of the velocities an agent
// could take; agents use kAvoidanceType.
std::unique_ptr<dtCrowd, CrowdDeleter> RecastNavMesh::MakeCrowd(int room) const {
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(room, kMaxCrowdAgentRadius, mesh_.get())) return nullptr;
  dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &p);
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(1, &p);
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(2, &p);
  p.adaptiveDivs = 7;
  p.adaptiveRings = 3;
  p.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(3, &p);
  return crowd;
}

// Moves every agent into a crowd with twice the room; false when the crowd may not grow.
bool RecastNavMesh::GrowCrowd() {
  const int current = crowd_->getAgentCount();  // the crowd's slots
  if (current >= maxAgents_) return false;
  const int room = current > maxAgents_ / 2 ? maxAgents_ : 2 * current;
  std::unique_ptr<dtCrowd, CrowdDeleter> larger = MakeCrowd(room);
  if (!larger) return false;
  for (int agent : agents_) {
    const dtCrowdAgent* old = CrowdAgent(agent);
    const int index = larger->addAgent(old->npos, &old->params);
    MoveAgent(*old, *larger, index);
    crowdIndex_[static_cast<std::size_t>(agent)] = index;
  }
  crowd_ = std::move(larger);
  return true;
}

// The new crowd's agent stands where the old one stood; it takes over its velocities and its
// target (found again from there).
void RecastNavMesh::MoveAgent(const dtCrowdAgent& from, dtCrowd& to, int index) {
  dtCrowdAgent* a = to.getEditableAgent(index);
  if (!a) return;
  std::copy(from.vel, from.vel + 3, a->vel);
  std::copy(from.nvel, from.nvel + 3, a->nvel);
  std::copy(from.dvel, from.dvel + 3, a->dvel);
  a->desiredSpeed = from.desiredSpeed;
  if (from.targetState != DT_CROWDAGENT_TARGET_NONE &&
      from.targetState != DT_CROWDAGENT_TARGET_FAILED &&
      from.targetState != DT_CROWDAGENT_TARGET_VELOCITY)
    to.requestMoveTarget(index, from.targetRef, from.targetPos);
}

void RecastNavMesh::Update(float seconds) {
  AvoidOnlyAmongOthers();
  crowd_->update(seconds, nullptr);
}

// A figure standing still (no target, no desired speed or velocity, as Stop leaves it) would
// sample its avoidance pattern scaled by a top speed of nothing: every sample is the zero
// velocity, which is what the crowd takes without avoidance too. Sampling it against every
// neighbour and wall was most of a standing figure's cost; the walkers still steer round it.
//
// A walker with nobody within its collision query range (the crowd's own reach for
// neighbours, with a margin) follows its path's steering straight: all the sampling would
// weigh is the walls, and the mesh already keeps it an agent radius off them. Half the walks
// of the busy yard's workers are such stretches alone. As soon as another figure comes within
// reach, it samples again.
void RecastNavMesh::AvoidOnlyAmongOthers() {
  for (int agent : agents_) {
    dtCrowdAgent* a = CrowdAgent(agent);
    if (!a || !a->active) continue;
    const bool still = a->targetState == DT_CROWDAGENT_TARGET_NONE && a->desiredSpeed == 0.0f &&
                       a->dvel[0] == 0.0f && a->dvel[1] == 0.0f && a->dvel[2] == 0.0f;
    if (still || Alone(agent, *a))
      a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    else
      a->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
}

bool RecastNavMesh::Alone(int agent, const dtCrowdAgent& a) const {
  const float reach = a.params.collisionQueryRange + kNeighbourMargin;
  for (int other : agents_) {
    if (other == agent) continue;
    const dtCrowdAgent* b = CrowdAgent(other);
    const float dx = a.npos[0] - b->npos[0], dz = a.npos[2] - b->npos[2];
    if (dx * dx + dz * dz <= reach * reach) return false;
  }
  return true;
}

bool RecastNavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& out) const {
  if (!query_ || !(maxDistance >= 0.0f)) return false;
  float center[3], extents[3] = {maxDistance, maxDistance, maxDistance}, nearest[3];
  ToMesh(point, center);
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(center, extents, Filter(), &ref, nearest)) || !ref)
    return false;
  if (Distance(center, nearest) > maxDistance) return false;
  out = FromMesh(nearest);
  return true;
}

dtPolyRef RecastNavMesh::Locate(Vector3 point, float* onPoly) const {
  float p[3];
  ToMesh(point, p);
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(p, kLocateHalfExtents, Filter(), &ref, onPoly)))
    return 0;
  return ref;
}

bool RecastNavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  float start[3], end[3];
  dtPolyRef startRef = Locate(from, start), endRef = Locate(to, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  query_->findPath(startRef, endRef, start, end, Filter(), polys, &count, kMaxPathPolys);
  if (count == 0) return false;
  if (polys[count - 1] != endRef) {  // partial: end at the reachable point nearest `to`
    float nearest[3];
    query_->closestPointOnPoly(polys[count - 1], end, nearest, nullptr);
    std::copy(nearest, nearest + 3, end);
  }
  float points[kMaxCorners * 3];
  int n = 0;
  query_->findStraightPath(start, end, polys, count, points, nullptr, nullptr, &n, kMaxCorners);
  corners.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) corners.push_back(FromMesh(points + 3 * std::ptrdiff_t{i}));
  return n > 0;
}

dtCrowdAgentParams RecastNavMesh::CrowdParams(const NavAgentParams& p) const {
  dtCrowdAgentParams c{};
  c.radius = p.radius;
  c.height = p.height;
  c.maxAcceleration = p.acceleration;
  c.maxSpeed = p.speed;
  c.collisionQueryRange = std::max(p.radius, 0.1f) * 8.0f;
  c.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
  c.separationWeight = 2.0f;
  c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE;
  c.obstacleAvoidanceType = kAvoidanceType;
  c.queryFilterType = 0;
  return c;
}

int RecastNavMesh::AddAgent(Vector3 positionOnMesh, const NavAgentParams& params) {
  float p[3];
  ToMesh(positionOnMesh, p);
  dtCrowdAgentParams c = CrowdParams(params);
  int index = crowd_->addAgent(p, &c);
  if (index < 0 && static_cast<int>(agents_.size()) == crowd_->getAgentCount() && GrowCrowd())
    index = crowd_->addAgent(p, &c);
  if (index < 0) return -1;
  auto id = std::find(crowdIndex_.begin(), crowdIndex_.end(), -1);  // the lowest free id
  if (id == crowdIndex_.end()) id = crowdIndex_.insert(id, -1);
  *id = index;
  const int agent = static_cast<int>(id - crowdIndex_.begin());
  agents_.push_back(agent);
  return agent;
}

void RecastNavMesh::RemoveAgent(int agent) {
  crowd_->removeAgent(CrowdIndex(agent));
  crowdIndex_[static_cast<std::size_t>(agent)] = -1;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

void RecastNavMesh::SetAgentParams(int agent, const NavAgentParams& params) {
  dtCrowdAgentParams c = CrowdParams(params);
  crowd_->updateAgentParameters(CrowdIndex(agent), &c);
}

bool RecastNavMesh::SetTarget(int agent, Vector3 targetOnMesh) {
  float p[3];
  dtPolyRef ref = Locate(targetOnMesh, p);
  return ref && crowd_->requestMoveTarget(CrowdIndex(agent), ref, p);
}

void RecastNavMesh::Stop(int agent) {
  crowd_->resetMoveTarget(CrowdIndex(agent));
  dtCrowdAgent* a = CrowdAgent(agent);
  if (!a) return;
  Zero(a->vel);
  Zero(a->nvel);
  Zero(a->dvel);
  a->desiredSpeed = 0.0f;
}

void RecastNavMesh::Place(int agent, Vector3 positionOnMesh) {
  dtCrowdAgent* a = CrowdAgent(agent);
  float p[3];
  dtPolyRef ref = Locate(positionOnMesh, p);
  if (!a || !ref) return;
  Stop(agent);
  a->corridor.reset(ref, p);
  a->boundary.reset();
  a->partial = false;
  a->topologyOptTime = 0.0f;
  a->targetReplanTime = 0.0f;
  a->nneis = 0;
  a->ncorners = 0;
  std::copy(p, p + 3, a->npos);
  a->state = DT_CROWDAGENT_STATE_WALKING;
}

NavAgentState RecastNavMesh::Agent(int agent) const {
  NavAgentState s;
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || !a->active) return s;
  s.position = FromMesh(a->npos);
  s.velocity = {a->vel[0], a->vel[1], a->vel[2]};
  s.walking =
      a->targetState != DT_CROWDAGENT_TARGET_NONE && a->targetState != DT_CROWDAGENT_TARGET_FAILED;
  s.pathPending = a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  s.partial = a->partial;
  return s;
}

float RecastNavMesh::RemainingDistance(int agent) const {
  dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || !a->active) return 0.0f;
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return Distance(a->npos, a->targetPos);
  float points[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = a->corridor.findCorners(points, flags, refs, kMaxCorners, query_.get(), Filter());
  float length = 0.0f;
  const float* from = a->npos;
  for (int i = 0; i < n; ++i) {
    length += Distance(from, points + 3 * std::ptrdiff_t{i});
    from = points + 3 * std::ptrdiff_t{i};
  }
  // A path longer than the corners read ends in a straight line to its target.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) length += Distance(from, a->targetPos);
  return length;
}

}  // namespace

std::unique_ptr<engine::NavMeshBackend> MakeRecastNavigation() {
  return std::make_unique<RecastNavMesh>();
}

void InstallRecastNavigation() {
  if (!engine::Navigation::HasBackendFactory())
    engine::Navigation::InstallBackendFactory(MakeRecastNavigation);
}

}  // namespace backend
