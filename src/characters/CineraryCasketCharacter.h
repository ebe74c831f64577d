#pragma once
// The urn carrier of one incinerator (template "Staff", type 2, id = the incinerator). It waits
// at its home spot; when a shelf holds urns (the lowest-numbered incinerator's first, whichever
// incinerator it belongs to) it walks there with its navigation agent, is stopped and loaded by
// the shelf, walks home and stands there holding the urns, ready for the families, who take one
// each. isPlay is its reservation: true while one family is being served.
//
// Ready means standing at home: a carrier left at a shelf it found empty walks home first, so
// families are never served from afar. The agent stops within its stopping
// distance of a destination (0.1 m on the template), so "home" is that distance plus the
// agent's arrival tolerance, on the ground plane; a test much tighter than the stopping
// distance would never hold and no family would ever be served.
#include <vector>

#include "characters/Character.h"
#include "platform/engine/Vector3.h"

class CineraryCasket;
class CineraryCasketManager;
namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

class CineraryCasketCharacter : public Character {
 public:
  static constexpr float kUrnStep = 0.7f;  // metres between carried urns

  bool isReception = false;  // standing idle at its destination (home), ready to hand over
  engine::NavMeshAgent* m_Agent = nullptr;
  engine::Transform* m_CineraryCasketPos = nullptr;          // child "CineraryCasketPos"
  CineraryCasketManager* m_CineraryCasketManager = nullptr;  // the shelf it fetches from
  std::vector<CineraryCasket*> CineraryCasketStack;          // urns carried, back() the top
  engine::Transform* m_TargetPoint = nullptr;                // home spot (also its parent)

  void Init(const CharacterData& characterData, int id, int type) override;
  void MyUpdate() override;
  // Finds the first incinerator whose shelf holds urns; false, with the shelf cleared, if none.
  bool GetIncinerator();
  void IdleState() override;
  void RunState() override;
  // Stops where it is (called by the shelf before it hands urns over).
  void StopMove();
  // Takes one urn into a free slot; it flies onto the stack in time seconds, and the carrier
  // may walk on once it has landed.
  void AddCineraryCasket(CineraryCasket* cineraryCasket, float time);
  // Gives the top urn away; null when it carries none.
  CineraryCasket* RemoveCineraryCasket();
  // Standing at the destination last given, within what the agent counts as arrived.
  bool AtDestination() const;

 private:
  void GoTo(engine::Vector3 target, bool home);
  engine::Vector3 destination_;
  bool headingHome_ = false;  // the destination is the home spot
};
