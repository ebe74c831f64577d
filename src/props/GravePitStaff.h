#pragma once
// The grave digger standing at a pit: it digs while the coffin goes into the grave, and the
// tombstone comes when it has done.
#include <functional>

#include "platform/engine/Behaviour.h"

namespace engine {
class Animator;
}

class GravePitStaff : public engine::Behaviour {
 public:
  static constexpr float kDigSeconds = 2.0f;  // length of one dig

  // Plays "Dig" for 2 s, then runs action.
  void PlayerDig(std::function<void()> action);
  bool Digging() const { return digging_; }

 protected:
  void Awake() override;

 private:
  void SetDig(bool on);

  engine::Animator* animator_ = nullptr;  // on the digger or one of its children
  bool digging_ = false;
};
