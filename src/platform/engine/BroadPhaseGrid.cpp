/*
 * Files collider slots under the grid cells their bounds cover, or in one shared list when they
 * cover too many. The caller holds each slot's CellSpan, which records where the slot was filed,
 * so Remove must be given that same span to find its entries again.
 */
#include "platform/engine/BroadPhaseGrid.h"

#include <algorithm>

namespace engine {

int BroadPhaseGrid::CellOf(float v) {
  // Clamped (and NaN sent to one end) so that far or broken positions stay valid integers.
  constexpr float kFar = 1e6f;
  float c = v * (1.0f / kCellSize);
  if (!(c > -kFar)) c = -kFar;
  if (!(c < kFar)) c = kFar;
  // At v = -0.5 c is -0.125, which the cast turns into 0; 0 is greater than c, so the cell is -1.
  int i = static_cast<int>(c);  // toward zero; floor below
  return static_cast<float>(i) > c ? i - 1 : i;
}

CellSpan BroadPhaseGrid::SpanOf(const Aabb& box) {
  CellSpan s;
  s.x0 = CellOf(box.min.x);
  s.z0 = CellOf(box.min.z);
  // Keeps at least one cell per axis even when the box is inverted or has NaN bounds.
  s.x1 = std::max(CellOf(box.max.x), s.x0);
  s.z1 = std::max(CellOf(box.max.z), s.z0);
  // Clamped cells can span about two million per axis, so the product needs 64 bits.
  long long cells =
      (static_cast<long long>(s.x1) - s.x0 + 1) * (static_cast<long long>(s.z1) - s.z0 + 1);
  s.big = cells > kMaxCells;
  return s;
}

void BroadPhaseGrid::Erase(std::vector<int>& list, int slot) {
  auto it = std::find(list.begin(), list.end(), slot);
  if (it != list.end()) list.erase(it);
}

void BroadPhaseGrid::Relocate(int slot, const Aabb& bounds, CellSpan& span) {
  CellSpan next = SpanOf(bounds);
  if (span.placed && next.big == span.big &&
      (next.big ||
       (next.x0 == span.x0 && next.z0 == span.z0 && next.x1 == span.x1 && next.z1 == span.z1)))
    return;  // still in the same cells
  // Must come before span is overwritten, because the old span tells Remove which lists hold the
  // slot.
  Remove(slot, span);
  next.placed = true;
  span = next;
  if (span.big) {
    big_.push_back(slot);
    return;
  }
  for (int x = span.x0; x <= span.x1; ++x)
    for (int z = span.z0; z <= span.z1; ++z) cells_.Get(Key(x, z)).PushBack(slot);
  minX_ = std::min(minX_, span.x0);
  maxX_ = std::max(maxX_, span.x1);
  minZ_ = std::min(minZ_, span.z0);
  maxZ_ = std::max(maxZ_, span.z1);
}

void BroadPhaseGrid::Remove(int slot, CellSpan& span) {
  if (!span.placed) return;
  span.placed = false;
  if (span.big) {
    Erase(big_, slot);
    return;
  }
  for (int x = span.x0; x <= span.x1; ++x)
    for (int z = span.z0; z <= span.z1; ++z) cells_.Get(Key(x, z)).Erase(slot);
}

}  // namespace engine
