#pragma once
// A belt's coffin pile: two upright columns of eight beside the belt's end,
// last in first out. It makes each coffin at the belt's entry point and sends
// it along the belt; a coffin that arrives while 16 lie on the pile is
// discarded, the full marker shows and the belt leaves GameManager::randomNum
// (porters stop choosing it) until a carrier takes coffins and at most 15
// remain. The player and the staff take, in one physics step, as many coffins
// as they have free slots, each flying onto their stack 0.1 s after the one
// before.
#include <vector>

#include "props/PropsBase.h"

class Character;
class Coffin;
class ConveyorBelt;
class PlayerCharacter;
class StaffCharacter;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CoffinController : public PropsBase {
 public:
  static constexpr int kCapacity = 16;          // coffins on a full pile
  static constexpr int kColumnHeight = 8;       // coffins in one column
  static constexpr float kHandOverStep = 0.1f;  // seconds between two coffins of one pick-up
  static constexpr int kCarryArcHeight = 1;     // metres, the arc onto a carrier's stack

  int id = 0;                             // the belt's id
  ConveyorBelt* conveyorBelt = nullptr;   // scene-set: its belt
  engine::GameObject* max_Obj = nullptr;  // scene-set: the "pile full" marker
  std::vector<Coffin*> CoffinStack;       // the pile; back() is the top

  void Init(int id);
  // Nothing to do each frame; the belt calls it.
  void MyUpdate() override {}
  // Makes a coffin at singularPoint and sends it along the belt to endPos; at
  // the end of the ride it drops onto the pile (coffinPos is the foot of the
  // first column).
  void CreateCoffin(engine::Transform* singularPoint, engine::Transform* endPos,
                    engine::Transform* coffinPos, float movingTime);
  // Hands the player (or a staff worker) min(free slots, pile) coffins at once.
  void AddCoffin(PlayerCharacter& character);
  void AddAICoffin(StaffCharacter& character);
  // Where the k-th coffin of the pile (k from 0) lies, in world space, as the
  // belt stands now.
  engine::Vector3 PileSlot(int k) const;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void LayOnPile(Coffin& coffin);
  void Overflow(Coffin& coffin);
  // Pops and readies the coffins one carrier takes; receive(coffin, seconds)
  // hands each over.
  template <class Receive>
  void HandOver(Character& carrier, Receive receive);
  void ReopenIfRoom();
  // A pile serves only the worker whose target belt it is.
  bool IsTargetOf(const StaffCharacter& staff) const;
  void GiveToStaff(StaffCharacter& staff, Coffin& coffin, float time);

  engine::Transform* coffinPos_ = nullptr;  // foot of the first column, from the last CreateCoffin
};
