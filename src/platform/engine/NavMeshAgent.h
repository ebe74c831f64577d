#pragma once
// A figure that walks the navigation mesh: it joins the crowd of the current engine's
// Navigation while it is enabled on an active object, and its transform follows its crowd
// position every frame (stage 6), turning to face the way it walks. The crowd steps at a
// fixed rate (Navigation::kCrowdStep); in between, the transform is interpolated.
//
// Joining snaps the agent onto the mesh where its object stands now, so an agent switched off,
// moved by the game and switched on again starts from its new place. Moving the transform of
// an enabled agent (or Warp) does the same at the next navigation update. Changes to the
// scene-set fields (speed upgrades) reach the crowd at the next navigation update.
//
// Without a mesh the agent stands still; a destination set meanwhile is walked to once the
// agent is on a mesh.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/NavMeshBackend.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component {
 public:
  // How far (metres) a position may lie off the mesh and still be snapped onto it (joining,
  // Warp, destinations, path ends).
  static constexpr float kSnapDistance = 5.0f;
  // An agent closer than this (metres) to its destination has arrived and stands on it.
  static constexpr float kArrivalTolerance = 0.05f;

  // Scene-set fields.
  float speed = 3.5f;             // metres per second, top walking speed
  float angularSpeed = 120.0f;    // degrees per second, fastest turn toward the walking way
  float acceleration = 8.0f;      // metres per second squared
  float stoppingDistance = 0.0f;  // metres from the destination where it stops
  float radius = 0.35f;           // metres, kept free of other agents
  float height = 1.8f;            // metres
  void Reflect(FieldVisitor& v) override;

  // Walks to the mesh point nearest target (within kSnapDistance). Setting the destination it
  // is already walking to changes nothing. False when the agent is on a mesh and target is
  // off it (the agent then stands).
  bool SetDestination(Vector3 target);
  // The current destination: the mesh point it walks to (the point as given before it has
  // been on a mesh).
  Vector3 destination() const { return target_; }
  // Stopped agents stand (keeping their destination); resumed ones walk on.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  // Forgets the destination and stands.
  void ResetPath();
  // Puts the agent at the mesh point nearest position; it walks on to its destination.
  bool Warp(Vector3 position);

  // Metres left along the path to the destination (0 without one).
  float remainingDistance() const;
  // Metres per second, as of the last navigation update.
  Vector3 velocity() const { return velocity_; }
  // Walking a found path toward the destination.
  bool hasPath() const;
  // A destination is set and its path is still being searched.
  bool pathPending() const;
  bool isOnNavMesh() const { return crowdId_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  // Crowd membership and the per-frame sync, driven by Navigation.
  void JoinCrowd(NavMeshBackend& backend);
  void LeaveCrowd();
  void ForgetNavigation() {
    navigation_ = nullptr;
    crowdId_ = -1;
    backend_ = nullptr;
  }
  // Takes up game moves and field changes; true when the agent walks.
  bool BeforeCrowdUpdate();
  // After each crowd step: the new crowd position, arrival.
  void EndCrowdStep();
  // Every frame: the transform at `alpha` (0..1) of the way from the previous crowd position
  // to the latest, turned toward the walking direction.
  void Follow(float alpha, float deltaTime);

  NavAgentParams Params() const;
  void RequestTarget();
  void StartArrival(Vector3 position);
  void StandWhereSeen();
  void StandAt(Vector3 position);
  void SyncTransform(Vector3 position);
  // Whether the game moved the transform off where the agent put it.
  bool MovedByTheGame();
  void MarkSeen();
  // Facing: aimed along the velocity at each crowd step, turned toward every frame.
  void AimAlong(Vector3 velocity);
  void Halt();
  void Turn(float deltaTime);
  void PlaceAt(Vector3 positionOnMesh);
  void WarnOnce(const char* what);

  Navigation* navigation_ = nullptr;
  NavMeshBackend* backend_ = nullptr;
  int crowdId_ = -1;
  NavAgentParams pushed_;
  Vector3 requested_;            // the destination as the game gave it
  Vector3 target_;               // the mesh point walked to
  Vector3 synced_;               // where the transform was last put
  std::uint64_t seenStamp_ = 0;  // the transform's change stamp when synced_ was last checked
  Vector3 from_, to_;            // the crowd positions before and after the latest crowd step
  Vector3 velocity_;
  Quaternion facing_;
  bool turning_ = false;  // facing_ holds a way to turn to
  bool hasDestination_ = false;
  bool walking_ = false;   // the crowd steers it toward target_
  bool arriving_ = false;  // the crowd is there; the transform takes one more crowd step
  bool arrived_ = false;
  bool stopped_ = false;
  bool warnedOffMesh_ = false;  // said once per enable that it cannot join
};

}  // namespace engine
