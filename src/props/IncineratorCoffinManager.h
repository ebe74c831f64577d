#pragma once
// An incinerator's coffin queue: 16 places in two columns. The player, and a staff worker
// whose target is this queue, lay one coffin per physics step here while they stand in its
// trigger volume and it has room; the incinerator takes them back last-laid first. The marker
// max_Obj shows while all 16 places are taken.
#include <vector>

#include "props/CoffinQueue.h"

class Character;
class Coffin;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IncineratorCoffinManager : public CoffinQueue {
 public:
  static constexpr int kCapacity = 16;

  // The entry every carrier goes through, the player and staff alike: lays the top coffin of
  // carried when the queue has room. False, with nothing moved, when it has none or carried is
  // empty. isAi is false for the player only (its drops sound).
  bool TakeOneFrom(std::vector<Coffin*>& carried, Character& character, bool isAi);
  // Lays the carrier's top coffin in the next slot (the caller has checked the room).
  void AddCoffin(std::vector<Coffin*>& carried, Character& character, bool isAi);
  bool HasRoom() const { return static_cast<int>(CoffinStack.size()) < kCapacity; }
  // Where the coffin laid on k coffins lands, in world space.
  engine::Vector3 Slot(int k) const { return TwoColumnSlot(k); }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // The coffins a staff worker carries when it aims at this queue, else null.
  std::vector<Coffin*>* StaffLoadForThisQueue(Character& staff);
};
