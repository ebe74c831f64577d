#pragma once
// The cells of the broad-phase grid by key: an open-addressed hash table (power-of-two size,
// linear probing, multiplicative hash) whose cells are never removed, so lookups are a
// multiply, a shift and a compare or two, and a settled world allocates nothing.
//
// A cell is one cache line holding its key and its first few colliders: most cells list one
// or two, so a visit reads the line the lookup brought in instead of going on to a list kept
// elsewhere on the heap.
#include <cstdint>
#include <vector>

namespace engine {

// The slots a cell lists, in the order they were added (a query's visits follow it): the
// first kLocal in place, the rest in a vector that keeps its storage once grown.
class SlotList {
 public:
  static constexpr std::uint32_t kLocal = 6;

  std::uint32_t Size() const { return size_; }
  void PushBack(int slot) {
    if (size_ < kLocal)
      local_[size_] = slot;
    else
      rest_.push_back(slot);
    ++size_;
  }
  // Takes the slot out (if listed), keeping the others' order.
  void Erase(int slot);
  template <class Visit>
  void ForEach(Visit& visit) const {
    if (size_ <= kLocal) {
      for (std::uint32_t i = 0; i < size_; ++i) visit(local_[i]);
      return;
    }
    for (int slot : local_) visit(slot);
    for (int slot : rest_) visit(slot);
  }

 private:
  int& At(std::uint32_t i) { return i < kLocal ? local_[i] : rest_[i - kLocal]; }

  std::uint32_t size_ = 0;
  int local_[kLocal] = {};
  std::vector<int> rest_;
};

class CellTable {
 public:
  CellTable();

  // The colliders listed in the cell, or nullptr for a cell never used.
  const SlotList* Find(std::uint64_t key) const {
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const Cell& c = cells_[i];
      if (!c.used) return nullptr;
      if (c.key == key) return &c.list;
    }
  }
  // The cell's list, made empty on first use.
  SlotList& Get(std::uint64_t key);
  bool Empty() const { return used_ == 0; }

 private:
  struct alignas(64) Cell {
    std::uint64_t key = 0;
    bool used = false;
    SlotList list;
  };
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow();

  std::vector<Cell> cells_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
  int shift_ = 0;
};

}  // namespace engine
