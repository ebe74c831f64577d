#pragma once
// Colliders, trigger volumes and ray casts on the game's flat world, stepped by the engine at
// every 0.02 s physics step (after behaviours' FixedUpdate).
//
// Design note.
// Requirements: trigger enter / stay / exit for every overlapping pair with a trigger in it,
// reaching the behaviours of both objects, in the same order in every run; callbacks may
// move, deactivate or destroy anything; a world of a few hundred colliders, most of them
// still, steps in microseconds and allocates nothing in steady state.
// Data: one record per registered collider in a slot array (ColliderEntry), holding the
// world shape computed at the last sync. A sync recomputes only the records whose transform
// chain changed since (Transform change stamps) or whose shape fields changed; those are
// "moved". It never looks at the others: the transforms tell a TransformWatch when they or a
// parent change, and shape fields list their slot. The broad phase is a uniform grid over
// x/z (BroadPhaseGrid), one for solids and one for triggers: a moving figure (a solid) only
// ever needs to look at the triggers.
// A step: sync; pairs of two unmoved colliders carry over, moved colliders are tested
// against their grid neighbours (TriggerPairs); the sorted pair lists of this step and the
// last are diffed into events; the events are raised from that snapshot, skipping colliders
// that have left the world meanwhile. Changes made by callbacks count at the next step.
// Queries (ray casts, the controller's contacts) read the shapes of the last sync, as a
// physics engine that syncs transforms once per step does; SyncTransforms brings them up to
// date at once when a caller needs that.
// Trigger hooks reach every active and enabled behaviour on the collider's own object,
// started or not (a volume placed this frame hears a figure already standing in it).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/BroadPhaseGrid.h"
#include "platform/engine/ColliderEntry.h"
#include "platform/engine/RaycastHit.h"
#include "platform/engine/TransformWatch.h"
#include "platform/engine/TriggerPairs.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One physics step: sync shapes with transforms, then raise trigger enter/stay/exit.
  void Step(float stepSeconds);
  // Recomputes the cached shapes of colliders whose transforms changed since the last sync.
  void SyncTransforms();

  // The nearest collider along the ray within maxDistance metres on a layer of layerMask
  // (bit n = layer n); shapes containing the origin are passed through.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Collide);

  // A solid's cached shape near a point of interest (the character controller's contacts).
  struct SolidNear {
    const Collider* collider;
    WorldShape shape;
  };
  // Fills out with the solids (not triggers) whose cached bounds meet the box.
  void CollectSolids(const Aabb& box, std::vector<SolidNear>& out);

  // The layer collision matrix: colliders of two layers that do not meet are never paired
  // (no trigger events between them). Every pair of layers meets until told otherwise; the
  // scene's physics settings set it as the scene loads (PhysicsSettings). A change counts for
  // pairs searched from the next step on.
  void SetLayersMeet(int layerA, int layerB, bool meet);
  bool LayersMeet(int layerA, int layerB) const;
  void ResetLayerMatrix() { meets_ = AllLayersMeet(); }

  // Introspection (tests, the state dump).
  std::size_t ColliderCount() const { return registered_; }
  // Pairs overlapping at the last step.
  std::size_t OverlapCount() const { return pairs_.Previous().size(); }
  bool Overlapping(const Collider& a, const Collider& b) const;

  // Bookkeeping, called by Collider and CharacterController.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkShapeChanged(Collider& collider);
  // The collider moved itself (a controller): refresh its record now.
  void Resync(Collider& collider);

 private:
  ColliderEntry& EntryOf(const Collider& collider);
  void Refresh(int slot);
  void MarkMoved(int slot);
  void ClearMoved();
  void Dispatch(const TriggerPairs::Event& event);
  void RaiseOn(int self, std::uint64_t selfSerial, TriggerPairs::EventKind kind, int other,
               std::uint64_t otherSerial);
  // The behaviours of a collider's object that may take a trigger hook, in component order,
  // kept until the object's component list changes: most objects have none (a money pile), so
  // their events cost a comparison instead of a walk over their components. Held in place (no
  // allocation); an object with more than fit is walked as it stands at every event.
  struct Listener {
    std::uint32_t index = 0;  // in the object's components
    Behaviour* behaviour = nullptr;
  };
  struct Listeners {
    static constexpr std::size_t kMax = 4;
    const GameObject* object = nullptr;  // null: not listed since the slot's registration
    bool overflow = false;
    std::uint8_t count = 0;
    std::uint32_t version = 0;  // the object's ComponentsVersion when listed
    std::array<Listener, kMax> list;
  };
  const Listeners& ListenersOf(int slot);
  // Which trigger hooks a collider's listed behaviours may still take, and the count of
  // component changes (GameObject::ComponentChanges) at which its list was last known good.
  // While that count stands the list is good without a look at the object, and an event whose
  // hook no listed behaviour takes (most stay events) is passed over without reading either
  // collider's record. Declines only ever take hooks away, so the bits may lag behind them.
  struct Hearing {
    std::uint64_t checkedAt = 0;  // 0: not known since the slot's registration
    std::uint8_t hooks = 0;       // Behaviour::Hook bits
  };
  bool MayHear(int slot, std::uint8_t hook) const;

  std::vector<ColliderEntry> entries_;
  std::vector<ColliderSync> sync_;  // by slot, beside entries_
  TransformWatch watch_;            // which slots' transforms changed since the last sync
  std::vector<int> reshaped_;       // slots whose shape fields changed since the last sync
  std::vector<int> candidates_;     // scratch: the slots the watch reports
  std::vector<std::uint64_t> candidateBits_;  // scratch: the slots a sync looks at, a bit each
  std::vector<Listeners> listeners_;          // by slot
  std::vector<Hearing> hearing_;              // by slot, packed apart from listeners_
  std::vector<int> freeSlots_;
  std::vector<int> moved_;
  std::vector<TriggerPairs::Event> events_;
  BroadPhaseGrid& GridOf(const ColliderEntry& e) { return e.trigger ? triggers_ : solids_; }

  static std::array<std::uint32_t, 32> AllLayersMeet();
  std::array<std::uint32_t, 32> meets_ = AllLayersMeet();  // bit b of meets_[a]: a meets b

  BroadPhaseGrid solids_;    // solid colliders and controllers
  BroadPhaseGrid triggers_;  // trigger volumes
  TriggerPairs pairs_;
  std::size_t registered_ = 0;
  std::uint32_t nextId_ = 0;
  std::uint64_t nextSerial_ = 0;
  std::uint64_t queryMark_ = 0;
  std::uint64_t stepCount_ = 0;
};

}  // namespace engine
