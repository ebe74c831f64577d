#pragma once
// A grave pit's coffin queue: carriers standing in its trigger volume lay one coffin per
// physics step on it until it holds m_Count; the pit takes them back last-laid first. With a
// capacity of 16 the coffins lie in two columns 0.8 m apart, otherwise in one column.
#include <vector>

#include "props/CoffinQueue.h"

class Character;
class Coffin;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GravePitCoffinManager : public CoffinQueue {
 public:
  static constexpr int kTwoColumnCount = 16;  // the capacity that lays two columns

  // Scene-set (template), besides pos_Transform and max_Obj.
  engine::GameObject* max_Prop = nullptr;  // shown while the queue is empty
  int m_Count = 16;                        // capacity, coffins

  // Shows max_Prop exactly while the queue is empty.
  void MyUpdate() override;
  // Takes the carrier's top coffin into the next slot.
  void AddCoffin(std::vector<Coffin*>& carried, Character& character, bool isAi);
  // Where the coffin laid on k coffins lands, in world space.
  engine::Vector3 Slot(int k) const;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  bool HasRoom() const { return static_cast<int>(CoffinStack.size()) < m_Count; }
  // The coffins a staff worker carries when it aims at this queue, else null.
  std::vector<Coffin*>* StaffLoadForThisQueue(Character& staff);
};
