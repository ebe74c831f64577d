#pragma once
// An office door: its two wings slide open along their local x while figures (physics layer 6)
// stand in its trigger volume and close when the last of them has left. It counts who is
// inside, so a second figure still in the doorway keeps the door open when the first leaves.
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class Door : public engine::Behaviour {
 public:
  static constexpr int kFigureLayer = 6;

  // Scene-set.
  float moveTime = 0.5f;  // seconds a wing takes to open or close
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;
  float leftStart = 0.0f;  // local x of each wing when closed
  float rightStart = 0.0f;
  float leftTarget = 0.0f;  // ... and when open
  float rightTarget = 0.0f;

  int Inside() const { return static_cast<int>(inside_.size()); }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Slide(float leftX, float rightX);
  std::vector<const engine::Collider*> inside_;
};
