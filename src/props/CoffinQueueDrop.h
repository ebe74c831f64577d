#pragma once
// The hand-over shared by the coffin queues of grave pits and incinerators: the carrier's top
// coffin leaves its stack (its slot freed), is parented under the queue's anchor, pushed on the
// queue and dropped into its slot; when the player laid it, "Bear1" sounds once the drop has
// ended, 0.1 s later for each coffin the player still carries then.
#include <vector>

#include "platform/engine/Vector3.h"

class Character;
class Coffin;
namespace engine {
class Transform;
}

class CoffinQueueDrop {
 public:
  static constexpr float kLayerHeight = 0.5f;    // metres between coffins of a column
  static constexpr float kColumnSpacing = 0.8f;  // metres between the two columns (-z)
  static constexpr float kBearSoundStep = 0.1f;  // seconds per coffin still carried

  // Where the coffin laid on k coffins lands in a queue of two columns, in world space.
  static engine::Vector3 TwoColumnSlot(engine::Vector3 anchor, int k);
  // Moves carried.back() onto queue, landing at slot; the coffin moved, or null when carried
  // is empty.
  static Coffin* LayTop(std::vector<Coffin*>& carried, Character& character, bool isAi,
                        engine::Transform& anchor, std::vector<Coffin*>& queue,
                        engine::Vector3 slot);
};
