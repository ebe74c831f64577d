#include "platform/engine/TriggerPairs.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShapeQueries.h"

namespace engine {

namespace {
TriggerPairs::Pair MakePair(const std::vector<ColliderEntry>& entries, int s, int t) {
  const ColliderEntry& e = entries[static_cast<std::size_t>(s)];
  const ColliderEntry& f = entries[static_cast<std::size_t>(t)];
  if (f.id < e.id) return MakePair(entries, t, s);
  return {(static_cast<std::uint64_t>(e.id) << 32) | f.id, s, t, e.serial, f.serial};
}

bool ByKey(const TriggerPairs::Pair& p, const TriggerPairs::Pair& q) { return p.key < q.key; }
}  // namespace

void TriggerPairs::Update(std::vector<ColliderEntry>& entries, const BroadPhaseGrid& solids,
                          const BroadPhaseGrid& triggers, const std::vector<int>& moved,
                          const std::array<std::uint32_t, 32>& meets, std::uint64_t step,
                          std::uint64_t& queryMark) {
  // A pair of two colliders that neither left nor moved carries over; a moved one's pairs
  // are searched again below. A slot on the moved list is moved or has left since.
  std::copy(left_.begin(), left_.end(), changed_.begin());  // both cover every slot
  for (int slot : moved) SetBit(changed_, slot);
  current_.clear();
  for (const Pair& p : previous_) {
    if (HasBit(changed_, p.slotA) || HasBit(changed_, p.slotB)) continue;
    current_.push_back(p);  // still sorted
  }
  fresh_.clear();
  for (int slot : moved) {
    ColliderEntry& e = entries[static_cast<std::size_t>(slot)];
    if (!e.collider || !e.moved || e.pairStep == step) continue;  // gone, or listed twice
    e.pairStep = step;
    const std::uint64_t mark = ++queryMark;
    const std::uint32_t layers = meets[e.layer];
    SearchAround(entries, triggers, slot, layers, mark);
    if (e.trigger) SearchAround(entries, solids, slot, layers, mark);
  }
  std::sort(fresh_.begin(), fresh_.end(), ByKey);
  merged_.clear();
  std::merge(current_.begin(), current_.end(), fresh_.begin(), fresh_.end(),
             std::back_inserter(merged_), ByKey);
  current_.swap(merged_);
}

void TriggerPairs::SearchAround(std::vector<ColliderEntry>& entries, const BroadPhaseGrid& grid,
                                int slot, std::uint32_t meets, std::uint64_t mark) {
  const ColliderEntry& self = entries[static_cast<std::size_t>(slot)];
  grid.QuerySpan(self.span, [&](int other) {
    ColliderEntry& o = entries[static_cast<std::size_t>(other)];
    // Cheapest tests first: all but the last read only the records' first lines.
    if (other == slot || o.mark == mark || !o.collider) return;
    o.mark = mark;
    // A pair of two moved colliders is found from the one with the lower id.
    if (o.moved && o.id < self.id) return;
    if (((meets >> o.layer) & 1u) == 0) return;
    if (!self.bounds.Overlaps(o.bounds)) return;
    if (o.object == self.object) return;
    if (!shapes::Overlaps(self.shape, o.shape)) return;
    fresh_.push_back(MakePair(entries, slot, other));
  });
}

void TriggerPairs::Diff(std::vector<Event>& events) {
  events.clear();
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    bool takeOld =
        j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key);
    if (takeOld) {
      const Pair& p = previous_[i++];
      if (!HasBit(left_, p.slotA) && !HasBit(left_, p.slotB))
        events.push_back({EventKind::Exit, p});
      continue;
    }
    const Pair& c = current_[j++];
    bool continues = false;
    if (i < previous_.size() && previous_[i].key == c.key) {
      const Pair& p = previous_[i++];
      continues = p.serialA == c.serialA && p.serialB == c.serialB;
    }
    events.push_back({continues ? EventKind::Stay : EventKind::Enter, c});
  }
  std::fill(left_.begin(), left_.end(), 0);
}

}  // namespace engine
