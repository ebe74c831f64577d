#pragma once
// A first-in, first-out queue of small values (pointers): a ring over a vector that keeps its
// capacity, so queueing and taking costs no allocation once the queue has held its largest number
// (a std::deque frees its front block and takes a new one at the back as its ends move, for ever).
// Read in order by index or by a range for, oldest first.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

template <class T>
class RingQueue {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    reference operator*() const { return (*queue_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const const_iterator& other) const = default;

   private:
    friend class RingQueue;
    const_iterator(const RingQueue* queue, std::size_t i) : queue_(queue), i_(i) {}
    const RingQueue* queue_ = nullptr;
    std::size_t i_ = 0;
  };

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  const T& front() const { return slots_[head_]; }
  // The i-th waiting one, oldest first (i < size()).
  const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  void pop_front() {
    head_ = Next(head_);
    --count_;
  }
  void push_back(T item) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = item;
    ++count_;
  }
  bool Contains(const T& item) const {
    for (std::size_t i = 0, at = head_; i < count_; ++i, at = Next(at))
      if (slots_[at] == item) return true;
    return false;
  }

 private:
  std::size_t Next(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
  // Doubles the ring, laying the waiting ones out from the start in their order.
  void Grow() {
    std::vector<T> wider(std::max<std::size_t>(8, slots_.size() * 2));
    std::copy(begin(), end(), wider.begin());
    slots_.swap(wider);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
