#pragma once
// The cells of the broad-phase grid by key: an open-addressed hash table (power-of-two size,
// linear probing, multiplicative hash) whose cells are never removed, so lookups are a
// multiply, a shift and a compare or two, and a settled world allocates nothing.
#include <cstdint>
#include <vector>

namespace engine {

class CellTable {
 public:
  CellTable();

  // The colliders listed in the cell, or nullptr for a cell never used.
  const std::vector<int>* Find(std::uint64_t key) const {
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const Cell& c = cells_[i];
      if (!c.used) return nullptr;
      if (c.key == key) return &c.list;
    }
  }
  // The cell's list, made empty on first use.
  std::vector<int>& Get(std::uint64_t key);
  bool Empty() const { return used_ == 0; }

 private:
  struct Cell {
    std::uint64_t key = 0;
    bool used = false;
    std::vector<int> list;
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
