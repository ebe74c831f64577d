#pragma once
// The broad phase: a uniform grid of square cells over the ground plane (x, z), each listing
// the colliders whose bounds reach into it. Queries visit only the cells a box or a ray
// touches, so their cost follows what is nearby, not how much is in the world. Colliders
// wider than kMaxCells cells (the ground, long walls) sit in one list that every query visits.
//
// Cells are kept once made (an emptied cell keeps its storage), so a world in steady state
// allocates nothing here. Queries may visit a collider once per cell it covers; callers
// deduplicate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/CellTable.h"
#include "platform/engine/ColliderEntry.h"

namespace engine {

class BroadPhaseGrid {
 public:
  static constexpr float kCellSize = 4.0f;  // metres (a power of two: exact cell arithmetic)
  static constexpr int kMaxCells = 64;      // cells a collider may cover before it counts as big

  // Puts the slot where its bounds are (first placement or a move).
  void Place(int slot, const Aabb& bounds, CellSpan& span);
  void Remove(int slot, CellSpan& span);

  // Visits every slot that may meet the box.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const {
    QuerySpan(SpanOf(box), visit);
  }
  // The same for a box whose cells are known (a placed collider's span: every grid has the
  // same cells).
  template <class Visit>
  void QuerySpan(const CellSpan& s, Visit&& visit) const {
    for (int slot : big_) visit(slot);
    for (int x = s.x0; x <= s.x1; ++x)
      for (int z = s.z0; z <= s.z1; ++z) VisitCell(x, z, visit);
  }

  // Visits every slot that may meet the ray (unit direction), cell by cell from the origin,
  // until the ray has gone past limit metres; the visitor may shorten limit (a nearer hit).
  template <class Visit>
  void QueryRay(Vector3 origin, Vector3 dir, float& limit, Visit&& visit) const;

  // The cells a box covers (every grid has the same cells).
  static CellSpan SpanOf(const Aabb& box);

 private:
  static int CellOf(float v);
  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
  }
  // SpanOf(box) would be this span.
  static bool Within(const CellSpan& s, const Aabb& box);
  // The ray has left the occupied cells along this axis and will not come back.
  static bool Leaving(int cell, int step, int lo, int hi) {
    return (cell > hi && step >= 0) || (cell < lo && step <= 0);
  }
  template <class Visit>
  void VisitCell(int x, int z, Visit& visit) const {
    if (const SlotList* list = cells_.Find(Key(x, z))) list->ForEach(visit);
  }
  static void Erase(std::vector<int>& list, int slot);

  CellTable cells_;
  std::vector<int> big_;
  // Cells that have ever held a collider: rays stop once they leave them.
  int minX_ = std::numeric_limits<int>::max(), maxX_ = std::numeric_limits<int>::min();
  int minZ_ = std::numeric_limits<int>::max(), maxZ_ = std::numeric_limits<int>::min();
};

template <class Visit>
void BroadPhaseGrid::QueryRay(Vector3 origin, Vector3 dir, float& limit, Visit&& visit) const {
  for (int slot : big_) visit(slot);
  if (cells_.Empty()) return;
  // Walk the cells the ray crosses in order (Amanatides and Woo).
  static constexpr float kNever = std::numeric_limits<float>::infinity();
  int x = CellOf(origin.x), z = CellOf(origin.z);
  int stepX = dir.x > 0.0f ? 1 : (dir.x < 0.0f ? -1 : 0);
  int stepZ = dir.z > 0.0f ? 1 : (dir.z < 0.0f ? -1 : 0);
  auto firstCrossing = [](float o, float d, int cell, int step) {
    if (step == 0) return kNever;
    float edge = static_cast<float>(cell + (step > 0 ? 1 : 0)) * kCellSize;
    return (edge - o) / d;
  };
  float nextX = firstCrossing(origin.x, dir.x, x, stepX);
  float nextZ = firstCrossing(origin.z, dir.z, z, stepZ);
  float deltaX = stepX ? kCellSize / std::fabs(dir.x) : kNever;
  float deltaZ = stepZ ? kCellSize / std::fabs(dir.z) : kNever;
  constexpr int kMaxCellsWalked = 4096;
  for (int walked = 0; walked < kMaxCellsWalked; ++walked) {
    VisitCell(x, z, visit);
    if (std::min(nextX, nextZ) > limit) return;
    if (nextX < nextZ) {
      x += stepX;
      nextX += deltaX;
    } else {
      z += stepZ;
      nextZ += deltaZ;
    }
    if (Leaving(x, stepX, minX_, maxX_) || Leaving(z, stepZ, minZ_, maxZ_)) return;
  }
}

}  // namespace engine
