#pragma once
// The tombstone of one burial. It drops onto its plot, calls one to three mourners from the
// front of the mourners' queue, gives each arriving mourner its worship spot, and when the
// last of them stands on its spot they all mourn together; 6.5 s later the plot gets its money
// piles and the tombstone goes back to the pool, freeing the pit.
//
// Fewer mourners waiting than drawn: the tombstone calls only those that wait and expects only
// them (index counts the mourners it actually took). When none waits it looks again every
// 0.5 s, the spawner's pace; after 10 s without any it pays out 6.5 s later without mourning,
// so a burial never stalls. A plot without a worship route calls none.
#include <vector>

#include "props/PropsBase.h"

class WorshipAICharacter;
namespace engine {
class Transform;
}

class Tombstone : public PropsBase {
 public:
  static constexpr int kMaxMourners = 3;
  static constexpr float kPayOutDelay = 6.5f;          // seconds from the mourning to the piles
  static constexpr float kMournerRetrySeconds = 0.5f;  // looking again for a waiting mourner
  static constexpr float kMournerWaitLimit = 10.0f;    // seconds before paying out without
  static constexpr float kOrdinaryPiles = 60.0f;       // piles x 10 per gold bonus
  static constexpr float kVipPiles = 100.0f;
  static constexpr float kCoffinBuffFactor = 1.5f;

  // Scene-set (template): the worship spots, one per mourner (at least three).
  std::vector<engine::Transform*> WorshipPos;

  int id = 0;                                               // the plot
  int index = 0;                                            // mourners still to arrive, minus one
  std::vector<WorshipAICharacter*> WorshipAICharacterList;  // arrived, in arrival order

  void Init(int plotId) { id = plotId; }
  // The drop: rotation (out-back) and position (out-quad) to endPos's in movingTime seconds.

  void MoveToTarget(engine::Transform* endPos, float movingTime);
  // A mourner of this tombstone has come into its volume: it goes to its spot.
  void CompleteTheCall(WorshipAICharacter& character);
  // A mourner stands on its spot.
  void PlayWorship();
  // The pay-out.
  void UnloadingCompleted();
  // Frees the pit and goes back to the pool.
  void MyReset() override;

  // Piles one burial leaves: goldBonus x 60 / 10 (VIP x 100 / 10), x 1.5 under the coffin
  // boost, truncated; single-precision in that order.
  static int PilesFor(float goldBonus, bool vip, bool coffinBuff);

  void Reflect(engine::FieldVisitor& v) override;
  void CheckFields(std::vector<std::string>& problems) const override;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Takes up to index + 1 mourners from the queue's front and sends them here.
  void CallMourners();
  void WaitForMourners();
  void CountReception();
  bool HasWorshipRoute() const;

  float waited_ = 0.0f;  // seconds spent looking for a mourner
};
