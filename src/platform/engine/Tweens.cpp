#include "platform/engine/Tweens.h"

#include <utility>

namespace engine {

void TweenEngine::Delay(float seconds, std::function<void()> action) {
  // The first update only starts the clock, so even a zero delay runs on a later frame.
  delays_.push_back({seconds, std::move(action)});
  delays_.back().remaining += 1e-9;
}

void TweenEngine::Update(float deltaTime, float) {
  std::vector<std::function<void()>> due;
  for (auto it = delays_.begin(); it != delays_.end();) {
    it->remaining -= deltaTime;
    if (it->remaining <= 0) {
      due.push_back(std::move(it->action));
      it = delays_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& action : due) action();
}

void TweenEngine::KillAll() { delays_.clear(); }

}  // namespace engine
