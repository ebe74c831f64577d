#pragma once
// One template's waiting objects in the pool, oldest first: a ring over a vector that keeps its
// capacity, so handing objects out and taking them back costs no allocation once the queue
// has held its largest number (a deque frees and takes blocks as its ends move).
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}

class PoolQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  engine::GameObject* front() const { return slots_[head_]; }
  void pop_front() {
    head_ = Next(head_);
    --count_;
  }
  void push_back(engine::GameObject* object) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = object;
    ++count_;
  }
  bool Contains(const engine::GameObject* object) const {
    for (std::size_t i = 0, at = head_; i < count_; ++i, at = Next(at))
      if (slots_[at] == object) return true;
    return false;
  }

 private:
  std::size_t Next(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
  // Doubles the ring, laying the waiting objects out from the start in their order.
  void Grow() {
    std::vector<engine::GameObject*> wider(std::max<std::size_t>(8, slots_.size() * 2));
    for (std::size_t i = 0, at = head_; i < count_; ++i, at = Next(at)) wider[i] = slots_[at];
    slots_.swap(wider);
    head_ = 0;
  }

  std::vector<engine::GameObject*> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
