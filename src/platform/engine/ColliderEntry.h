#pragma once
// The physics world's record of one registered collider: its cached world shape, where it
// sits in the broad-phase grid, and the flags of the current step. Records live in slots that
// are reused; a registration serial tells a record from a later one in the same slot.
#include <cstddef>
#include <cstdint>

#include "platform/engine/LocalShape.h"
#include "platform/engine/WorldShape.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// What the sync loop reads of every collider at every step, packed apart from the records so
// that the loop over a few hundred colliders stays within a few cache lines per collider.
struct ColliderSync {
  const Transform* transform = nullptr;  // null: a free slot
  std::uint64_t stamp = 0;               // transform stamp the shape was computed at
  bool shapeChanged = false;             // a shape field changed: recompute at the next sync
  LocalShape local;                      // the collider's shape fields, taken at a shape change
};

// The grid cells (x and z, in cell units) a collider's bounds cover; big colliders live in a
// list of their own instead.
struct CellSpan {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  bool big = false;
  bool placed = false;
};

// A record's first cache line holds everything the first tests of a pair search, a ray cast
// or an event read (aligned to it), so a visit that turns a collider away touches one line.
struct alignas(64) ColliderEntry {
  Collider* collider = nullptr;  // null: a free slot
  std::uint64_t serial = 0;      // this registration
  std::uint64_t mark = 0;        // last query that visited it (deduplication)
  std::uint32_t id = 0;          // the collider's lifelong id
  bool trigger = false;
  std::uint8_t layer = 0;  // its object's layer at the last sync (0-31)
  bool moved = false;      // shape or registration changed: search its pairs again
  // The object's layer may differ from the one of the last sync (a layer or shape change is
  // waiting for the next one): a ray asks the object.
  bool layerPending = true;
  Aabb bounds;
  GameObject* object = nullptr;  // the collider's object (never changes)
  // Read once a query gets past the first tests.
  std::uint64_t pairStep = 0;  // last step its pairs were searched
  WorldShape shape;
  CellSpan span;

  bool Holds(std::uint64_t s) const { return collider && serial == s; }
};

static_assert(offsetof(ColliderEntry, pairStep) == 64, "the first tests' fields fill one line");

}  // namespace engine
