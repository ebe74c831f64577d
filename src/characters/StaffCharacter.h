#pragma once
// A hired worker (template "Staff"): it walks the navigation mesh to a belt whose pile holds
// coffins, takes as many as it has free slots, carries them to a grave pit or an incinerator
// that can take them, and otherwise waits near the player's spawn point. The decision is made
// again every frame. Piles and queues hand coffins only to the worker that has chosen them.
// Made by CharacterManager::CreateStaffCharacter at the staff office point; never removed.
#include <vector>

#include "characters/Character.h"
#include "characters/StaffAI.h"
#include "platform/engine/Vector3.h"

class Coffin;
class ConveyorBelt;
class GravePit;
class IncineratorCoffinManager;
namespace engine {
class NavMeshAgent;
}

class StaffCharacter : public Character {
 public:
  static constexpr float kIdleRadius = 3.0f;      // metres around the spawn point
  static constexpr float kIdleSpotRadius = 2.0f;  // metres: where in that area it stands
  static constexpr float kStackStep = 0.5f;       // metres between carried coffins
  static constexpr int kCoffinArcHeight = 1;      // metres, the arc onto the stack

  engine::NavMeshAgent* m_Agent = nullptr;     // found at Init
  ConveyorBelt* targetConveyorBelt = nullptr;  // belt 0 at Init
  GravePit* targetGravePit = nullptr;          // cemetery 0's pit at Init
  IncineratorCoffinManager* m_IncineratorCoffinManager = nullptr;
  std::vector<Coffin*> CoffinStack;         // carried; back() is the top
  StaffAI m_StaffAI = StaffAI::NULL_STATE;  // the behaviour of the last decision

  // The base Init; the agent on at the worker's place, at its speed; first targets.
  void Init(const CharacterData& characterData, int id, int type) override;
  // The decision step, each frame while the game is in play.
  void MyUpdate() override;

  // Target choices; each says whether one was found.
  bool GetConveyorBelt();
  bool GetGravePit();
  bool GetIncinerator();

  // The four behaviours, and the one a value names.
  void LookCoffin();
  void LookTombstone();
  void LookIncinerator();
  void DefaultState();
  void ToggleStaffState(StaffAI state);

  // One coffin from a belt (already popped, its slot taken); time = seconds of its flight.
  void AddCoffin(Coffin* coffin, float time);
  // The worker's top speed (an upgrade): its own row and its agent.
  void SetSpeed(float speed);

  // Where the worker waits now; set when it heads for the idle area, kept until it gets a job.
  engine::Vector3 IdleSpot() const { return idleSpot_; }

  void IdleState() override;
  void RunState() override;

 private:
  void WalkTo(engine::Vector3 destination);
  bool hasIdleSpot_ = false;
  engine::Vector3 idleSpot_;
};
