#pragma once
// The hearse porter (template "Doktor"): a parked hearse sends it out; each
// time it stands empty-handed in its own hearse's trigger volume it gets a
// corpse, walks a fixed route to a belt chosen at random among those that take
// coffins, hands the corpse over as it walks through the belt's volume, and
// comes back along the route to wait for the next one. Routes are walked by
// turning and translating the object directly (no agent, no avoidance). Made by
// CharacterManager::CreateAICharacter with type 1 and the running porter id.
#include <vector>

#include "characters/Character.h"

class Corpse;
namespace engine {
class Transform;
}

class AICharacter final : public Character {
 public:
  static constexpr float kRotSpeed = 300.0f;     // turning factor (degrees per metre walked)
  static constexpr float kJudgeDistance = 0.1f;  // metres: arrival radius at a route point

  bool isDischarge = true;                 // standing still (waiting at the hearse, unloading):
                                           // no move, no state change
  engine::Transform* nextPoint = nullptr;  // current target of the route
  std::vector<engine::Transform*> m_transforms;  // current route, parking spot to parking spot
                                                 // (storage: RouteMemory)
  float nowDistance = 0.0f;                      // metres to nextPoint at the last step
  float JudgeDistance = kJudgeDistance;
  float rotSpeed = kRotSpeed;
  int index = 0;               // index of nextPoint in the route
  Corpse* m_corpse = nullptr;  // the corpse being carried
  int hearseId = 0;            // only this hearse serves the porter

  AICharacter();
  ~AICharacter() override;

  // The base Init, then the hearse; the new porter stands still until it gets a
  // corpse.
  void Init(const CharacterData& characterData, int id, int type, int hearseId);
  // One step along the route while the game is in play and the porter is not
  // standing.
  void MyUpdate() override;
  // Starts a trip with the corpse just given (its slot is already taken); type
  // is the hearse's type, which picks the route list.
  void ChoosePathAndMove(int type, Corpse* corpse);
  // Picks a belt at random among GameManager::randomNum and walks its route.
  void NavigationRoute(int type);
  // The two steps a belt takes on the porter around the hand-over.
  void ConveyorBeltUnloading();
  void UnloadingCompleted();
  void IdleState() override;
  void RunState() override;
  // Leaves the game: out of the manager's map, behaviour destroyed, object back
  // to the pool.
  void CharacterDie() override;

 private:
  void ArriveAtPoint();
};
