#pragma once
// The overlapping pairs with a trigger in them, carried from physics step to physics step,
// and the enter / stay / exit events that their difference makes.
//
// Colliders of two layers that do not meet (the layer matrix: bit b of meets[a]) are never
// paired.
//
// Both lists are sorted by pair key (lower collider id, higher collider id), so events come
// in the same order in every run. A pair remembers the registration serials of its two
// colliders: a collider that left the world (deactivated, disabled, destroyed) makes its old
// pairs stale, and stale pairs vanish without an exit; when it comes back it starts afresh
// with an enter. The world notes each collider that leaves (NoteLeft), so carrying the last
// step's pairs over reads no collider's record: a bit per slot says it left or moved.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/BroadPhaseGrid.h"
#include "platform/engine/ColliderEntry.h"

namespace engine {

class TriggerPairs {
 public:
  struct Pair {
    std::uint64_t key = 0;
    int slotA = -1, slotB = -1;  // A has the lower id
    std::uint64_t serialA = 0, serialB = 0;
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Pair pair;
  };

  // Builds this step's pairs: those of two colliders that did not move are kept as they
  // were; every collider marked moved is tested against its neighbours in the grids (a
  // moved solid only against triggers).
  void Update(std::vector<ColliderEntry>& entries, const BroadPhaseGrid& solids,
              const BroadPhaseGrid& triggers, const std::vector<int>& moved,
              const std::array<std::uint32_t, 32>& meets, std::uint64_t step,
              std::uint64_t& queryMark);
  // The events of this step, in key order: new pairs enter, continuing ones stay, pairs that
  // ended between two colliders still in the world exit. The colliders noted as left are
  // forgotten: from here on they are no longer in any pair.
  void Diff(std::vector<Event>& events);
  // The collider in the slot left the world: its pairs of the last step are stale.
  void NoteLeft(int slot) { SetBit(left_, slot); }
  // The world has this many slots now: the bit sets grow with them, at a registration, not in
  // a later step.
  void CoverSlots(std::size_t slots) {
    const std::size_t words = (slots + 63) / 64;
    if (left_.size() < words) left_.resize(words, 0);
    if (changed_.size() < words) changed_.resize(words, 0);
  }
  // This step's pairs become the previous ones.
  void Advance() { previous_.swap(current_); }

  const std::vector<Pair>& Current() const { return current_; }
  // After Advance: the pairs overlapping at the last step.
  const std::vector<Pair>& Previous() const { return previous_; }

 private:
  // Slot bit sets, a bit for every slot the world has (CoverSlots).
  static void SetBit(std::vector<std::uint64_t>& bits, int slot) {
    bits[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (slot % 64);
  }
  static bool HasBit(const std::vector<std::uint64_t>& bits, int slot) {
    return ((bits[static_cast<std::size_t>(slot) / 64] >> (slot % 64)) & 1u) != 0;
  }
  void SearchAround(std::vector<ColliderEntry>& entries, const BroadPhaseGrid& grid, int slot,
                    std::uint32_t meets, std::uint64_t mark);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> fresh_;
  std::vector<Pair> merged_;
  std::vector<std::uint64_t> left_;     // slots that left the world since the last Diff
  std::vector<std::uint64_t> changed_;  // scratch: left or moved, this step
};

}  // namespace engine
