/*
 * Adds keys to the grid's hash table and takes slots out of a cell's list. Any Get may grow the
 * table, even for a known key, and Grow replaces cells_, so list references and pointers from
 * earlier lookups last only until the next Get.
 */
#include "platform/engine/CellTable.h"

#include <utility>

namespace engine {

namespace {
constexpr int kStartBits = 8;  // 256 cells before the first growth
}  // namespace

void SlotList::Erase(int slot) {
  std::uint32_t at = 0;
  while (at < size_ && At(at) != slot) ++at;
  if (at == size_) return;
  for (std::uint32_t i = at; i + 1 < size_; ++i) At(i) = At(i + 1);
  // size_ is still the old count: at 7, the shift copied rest_[0] into local_[5], so the spare
  // tail goes.
  if (size_ > kLocal) rest_.pop_back();
  --size_;
}

CellTable::CellTable()
    : cells_(std::size_t{1} << kStartBits),
      mask_((std::size_t{1} << kStartBits) - 1),
      shift_(64 - kStartBits) {}

SlotList& CellTable::Get(std::uint64_t key) {
  // Kept at most half full, so probe runs stay short.
  if ((used_ + 1) * 2 > cells_.size()) Grow();
  std::size_t i = Home(key);
  while (cells_[i].used && cells_[i].key != key) i = (i + 1) & mask_;
  Cell& c = cells_[i];
  if (!c.used) {
    c.used = true;
    c.key = key;
    ++used_;
  }
  return c.list;
}

void CellTable::Grow() {
  std::vector<Cell> old = std::move(cells_);
  cells_ = std::vector<Cell>(old.size() * 2);
  mask_ = cells_.size() - 1;
  // Home keeps the hash's top bits: 8 for 256 cells (shift 56), 9 for 512 (shift 55).
  --shift_;
  for (Cell& c : old) {
    if (!c.used) continue;
    std::size_t i = Home(c.key);
    while (cells_[i].used) i = (i + 1) & mask_;
    cells_[i] = std::move(c);
  }
}

}  // namespace engine
