#pragma once
// What the coffin queues of grave pits and incinerators share: carriers lay coffins on it one
// at a time, the owner takes them back last-laid first, and max_Obj shows while it is full.
// A laid coffin leaves the carrier's stack (its slot freed), is parented under pos_Transform,
// pushed and dropped into its slot; when the player laid it, "Bear1" sounds once the drop has
// ended, 0.1 s later for each coffin the player still carries then. The player entering with
// coffins while there is room feels one vibration.
#include <vector>

#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

class Character;
class Coffin;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CoffinQueue : public PropsBase {
 public:
  static constexpr float kLayerHeight = 0.5f;    // metres between coffins of a column
  static constexpr float kColumnSpacing = 0.8f;  // metres between the two columns (-z)
  static constexpr float kBearSoundStep = 0.1f;  // seconds per coffin still carried

  // Scene-set (template).
  engine::Transform* pos_Transform = nullptr;  // anchor of the bottom coffin
  engine::GameObject* max_Obj = nullptr;       // shown while the queue is full

  bool isMax = false;
  std::vector<Coffin*> CoffinStack;  // back() is the top: the last laid down

  // The top coffin, taken off the queue; null when it is empty.
  Coffin* GetCoffin();
  // Where the coffin laid on k coffins lands in two columns, in world space.
  engine::Vector3 TwoColumnSlot(int k) const;

 protected:
  // Lays carried.back() at slot and shows the marker once the queue holds capacity; false when
  // carried is empty.
  bool LayTop(std::vector<Coffin*>& carried, Character& character, bool isAi, engine::Vector3 slot,
              int capacity);
  // The player's vibration on entering, when room is true.
  static void FeelEntry(engine::Collider& other, bool room);
};
