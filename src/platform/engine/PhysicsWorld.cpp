#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShapeQueries.h"

namespace engine {

namespace {

// Whether the ray's first limit metres can reach a box at all (slab test, with a millimetre
// of slack so rounding never turns away a grazing hit): most candidates a ray visits are
// turned away here, before the exact test of their shape. The direction's inverses are taken
// once per ray.
class RaySlabs {
 public:
  RaySlabs(Vector3 origin, Vector3 dir)
      : o_{origin.x, origin.y, origin.z}, d_{dir.x, dir.y, dir.z} {
    for (int axis = 0; axis < 3; ++axis) inverse_[axis] = d_[axis] == 0.0f ? 0.0f : 1.0f / d_[axis];
  }
  bool MayReach(const Aabb& box, float limit) const {
    constexpr float kSlack = 1e-3f;
    float near = 0.0f, far = limit;
    const float lo[3] = {box.min.x - kSlack, box.min.y - kSlack, box.min.z - kSlack};
    const float hi[3] = {box.max.x + kSlack, box.max.y + kSlack, box.max.z + kSlack};
    for (int axis = 0; axis < 3; ++axis) {
      if (d_[axis] == 0.0f) {
        if (o_[axis] < lo[axis] || o_[axis] > hi[axis]) return false;
        continue;
      }
      float t0 = (lo[axis] - o_[axis]) * inverse_[axis],
            t1 = (hi[axis] - o_[axis]) * inverse_[axis];
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
      if (near > far + kSlack) return false;
    }
    return true;
  }

 private:
  float o_[3];
  float d_[3];
  float inverse_[3];
};

constexpr std::uint8_t kTriggerHooks =
    Behaviour::kTriggerEnterHook | Behaviour::kTriggerStayHook | Behaviour::kTriggerExitHook;

// The trigger hooks the behaviour has not declined.
std::uint8_t TriggerHooksTaken(const Behaviour& b) { return b.TakenOf(kTriggerHooks); }

Behaviour::Hook HookOf(TriggerPairs::EventKind kind) {
  switch (kind) {
    case TriggerPairs::EventKind::Enter: return Behaviour::kTriggerEnterHook;
    case TriggerPairs::EventKind::Stay: return Behaviour::kTriggerStayHook;
    case TriggerPairs::EventKind::Exit: break;
  }
  return Behaviour::kTriggerExitHook;
}

// The box the ray's first maxDistance metres lie in, grown by the slab test's millimetre: a
// candidate whose bounds miss it cannot be hit, and six comparisons turn most of them away
// (the rest of a short ray's cell) before the slab test. A ray without end reaches everywhere.
Aabb RayReach(Vector3 origin, Vector3 dir, float maxDistance) {
  constexpr float kSlack = 1e-3f;
  if (!std::isfinite(maxDistance)) {
    constexpr float kAll = std::numeric_limits<float>::infinity();
    return {{-kAll, -kAll, -kAll}, {kAll, kAll, kAll}};
  }
  // std::min and max, not fmin and fmax: those are calls, and no value here is NaN unless
  // the ray's own are (then no candidate passes either way).
  const Vector3 end = origin + dir * maxDistance;
  const Aabb reach{
      {std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)},
      {std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)}};
  return reach.Grown(kSlack);
}

// The collider's layer as a ray sees it: its record's, unless a layer change waits for the
// next sync (or the layer is none of the 32).
int LayerOf(const ColliderEntry& e) { return e.layerPending ? e.object->Layer() : e.layer; }

// The cells of a ray's reach when it is no longer than a cell and they are one or two.
bool InOneOrTwoCells(const Aabb& reach, float maxDistance, CellSpan& cells) {
  if (!(maxDistance <= BroadPhaseGrid::kCellSize)) return false;
  cells = BroadPhaseGrid::SpanOf(reach);
  return !cells.big && (cells.x1 - cells.x0) + (cells.z1 - cells.z0) <= 1;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  // Colliders outliving the world (never in the engine's own order) must not call back.
  for (ColliderEntry& e : entries_)
    if (e.collider) {
      e.collider->physics_ = nullptr;
      e.collider->slot_ = -1;
    }
}

// --- registration -----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  if (collider.physics_) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
    sync_.emplace_back();
    listeners_.emplace_back();
    hearing_.emplace_back();
    pairs_.CoverSlots(entries_.size());
  }
  if (collider.id_ == 0) collider.id_ = ++nextId_;
  collider.physics_ = this;
  collider.slot_ = slot;
  ColliderEntry& e = entries_[static_cast<std::size_t>(slot)];
  e = ColliderEntry{};
  e.collider = &collider;
  e.object = &collider.gameObject();
  e.id = collider.id_;
  e.serial = ++nextSerial_;
  sync_[static_cast<std::size_t>(slot)] = {&collider.transform(), 0, false, {}};
  listeners_[static_cast<std::size_t>(slot)].object = nullptr;
  hearing_[static_cast<std::size_t>(slot)] = {};
  watch_.Watch(slot, collider.transform());
  ++registered_;
  Refresh(slot);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (collider.physics_ != this) return;
  ColliderEntry& e = EntryOf(collider);
  GridOf(e).Remove(collider.slot_, e.span);
  pairs_.NoteLeft(collider.slot_);
  e.collider = nullptr;
  e.moved = false;
  sync_[static_cast<std::size_t>(collider.slot_)] = {};
  watch_.Unwatch(collider.slot_);
  freeSlots_.push_back(collider.slot_);
  collider.physics_ = nullptr;
  collider.slot_ = -1;
  --registered_;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
  if (collider.physics_ != this) return;
  EntryOf(collider).layerPending = true;
  ColliderSync& s = sync_[static_cast<std::size_t>(collider.slot_)];
  if (s.shapeChanged) return;
  s.shapeChanged = true;
  reshaped_.push_back(collider.slot_);
}

void PhysicsWorld::Resync(Collider& collider) {
  if (collider.physics_ == this) Refresh(collider.slot_);
}

ColliderEntry& PhysicsWorld::EntryOf(const Collider& collider) {
  return entries_[static_cast<std::size_t>(collider.slot_)];
}

// --- keeping shapes in step with transforms ---------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // Only colliders whose transforms were touched, or whose shape fields changed, can be
  // stale; they are tested as every collider once was, in slot order (a bit per slot).
  watch_.TakeChanged(candidates_);
  candidateBits_.resize((sync_.size() + 63) / 64);
  auto mark = [this](int slot) {
    candidateBits_[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (slot % 64);
  };
  for (int slot : candidates_) mark(slot);
  for (int slot : reshaped_) mark(slot);
  reshaped_.clear();
  candidates_.clear();
  for (std::size_t word = 0; word < candidateBits_.size(); ++word) {
    for (std::uint64_t bits = candidateBits_[word]; bits != 0; bits &= bits - 1)
      candidates_.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
    candidateBits_[word] = 0;
  }
  // A moved figure's transform and records lie scattered on the heap and its refresh waits on
  // each of them in turn: while one refreshes, the cache is asked for the next one's transform
  // (whose address its sync record, asked for one turn earlier, holds by now) and for the
  // records of the one after it.
  const std::size_t count = candidates_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 2 < count) PrefetchRecords(candidates_[i + 2]);
    if (i + 1 < count) PrefetchTransform(candidates_[i + 1]);
    const int slot = candidates_[i];
    const ColliderSync& s = sync_[static_cast<std::size_t>(slot)];
    if (s.transform && (s.shapeChanged || s.transform->ChangedSince(s.stamp))) Refresh(slot);
  }
}

void PhysicsWorld::PrefetchRecords(int slot) const {
  const auto index = static_cast<std::size_t>(slot);
  const char* sync = reinterpret_cast<const char*>(&sync_[index]);
  __builtin_prefetch(sync);
  __builtin_prefetch(sync + sizeof(ColliderSync) - 1);  // it may span two lines
  const char* entry = reinterpret_cast<const char*>(&entries_[index]);
  for (std::size_t line = 0; line < sizeof(ColliderEntry); line += 64)
    __builtin_prefetch(entry + line, 1);
}

void PhysicsWorld::PrefetchTransform(int slot) const {
  const auto index = static_cast<std::size_t>(slot);
  if (const Transform* t = sync_[index].transform) t->Prefetch();
}

void PhysicsWorld::Refresh(int slot) {
  ColliderEntry& e = entries_[static_cast<std::size_t>(slot)];
  ColliderSync& s = sync_[static_cast<std::size_t>(slot)];
  // The shape fields, the trigger flag and the layer (the object's) change only with a shape
  // change (the setters, SetIsTrigger, GameObject::SetLayer): a collider that merely moved
  // keeps its records' and is computed from them and its transform alone.
  const bool fields = s.shapeChanged || !e.span.placed;
  if (fields) s.local = e.collider->Local();
  const WorldShape shape = s.local.InWorld(s.transform->Pose());
  const bool trigger = fields ? e.collider->IsTrigger() : e.trigger;
  std::uint8_t layer = e.layer;
  if (fields) {
    const int objectLayer = e.collider->Layer();
    layer = static_cast<std::uint8_t>(objectLayer & 31);
    e.layerPending = objectLayer < 0 || objectLayer > 31;  // a ray must see it is none
  }
  s.stamp = Transform::LatestStamp();
  s.shapeChanged = false;
  // A transform touched without a real change (a tween holding still) moves nothing.
  if (e.span.placed && trigger == e.trigger && layer == e.layer && shape.SameAs(e.shape)) return;
  if (trigger != e.trigger) GridOf(e).Remove(slot, e.span);  // it changes grids
  e.shape = shape;
  e.trigger = trigger;
  e.layer = layer;
  e.bounds = shape.Bounds();
  GridOf(e).Place(slot, e.bounds, e.span);
  MarkMoved(slot);
}

void PhysicsWorld::MarkMoved(int slot) {
  ColliderEntry& e = entries_[static_cast<std::size_t>(slot)];
  if (e.moved) return;
  e.moved = true;
  moved_.push_back(slot);
}

void PhysicsWorld::ClearMoved() {
  for (int slot : moved_) entries_[static_cast<std::size_t>(slot)].moved = false;
  moved_.clear();
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::Step(float) {
  ++stepCount_;
  SyncTransforms();
  pairs_.Update(entries_, solids_, triggers_, moved_, meets_, stepCount_, queryMark_);
  ClearMoved();
  pairs_.Diff(events_);
  // events_ is this step's snapshot; callbacks may register colliders (entries_ may grow)
  // but never touch the event list.
  for (std::size_t i = 0; i < events_.size(); ++i) Dispatch(events_[i]);
  pairs_.Advance();
}

void PhysicsWorld::Dispatch(const TriggerPairs::Event& event) {
  // A side known to have no behaviour that takes the hook would hear nothing: it is passed
  // over without a look at its records. Each side is asked as its turn comes, so a listener
  // attached by the first side's callbacks still hears the second's.
  const TriggerPairs::Pair& p = event.pair;
  const Behaviour::Hook hook = HookOf(event.kind);
  if (MayHear(p.slotA, hook)) RaiseOn(p.slotA, p.serialA, event.kind, p.slotB, p.serialB);
  if (MayHear(p.slotB, hook)) RaiseOn(p.slotB, p.serialB, event.kind, p.slotA, p.serialA);
}

bool PhysicsWorld::MayHear(int slot, std::uint8_t hook) const {
  const Hearing& h = hearing_[static_cast<std::size_t>(slot)];
  return h.checkedAt != GameObject::ComponentChanges() || (h.hooks & hook) != 0;
}

void PhysicsWorld::RaiseOn(int self, std::uint64_t selfSerial, TriggerPairs::EventKind kind,
                           int other, std::uint64_t otherSerial) {
  auto stillHere = [&] {
    return entries_[static_cast<std::size_t>(self)].Holds(selfSerial) &&
           entries_[static_cast<std::size_t>(other)].Holds(otherSerial);
  };
  if (!stillHere()) return;
  const Listeners& known = ListenersOf(self);  // not read after the first callback
  const bool walkAll = known.overflow;
  if (!walkAll && known.count == 0) return;
  GameObject& object = *entries_[static_cast<std::size_t>(self)].object;
  Collider& otherCollider = *entries_[static_cast<std::size_t>(other)].collider;
  const Behaviour::Hook hook = HookOf(kind);
  auto raise = [&](Behaviour& behaviour) {
    switch (kind) {
      case TriggerPairs::EventKind::Enter: behaviour.OnTriggerEnter(otherCollider); break;
      case TriggerPairs::EventKind::Stay: behaviour.OnTriggerStay(otherCollider); break;
      case TriggerPairs::EventKind::Exit: behaviour.OnTriggerExit(otherCollider); break;
    }
  };
  // A callback may attach or destroy components, register colliders (the slot tables may
  // grow) or make either collider leave: the list is read by index, and once the object's
  // components change the walk goes on over them as they now stand.
  // A walk over the whole list learns the hooks its behaviours have declined meanwhile.
  const std::uint32_t version = object.ComponentsVersion();
  std::size_t next = 0;
  std::uint8_t taken = 0;
  for (std::size_t k = 0; !walkAll; ++k) {
    const Listeners& listeners = listeners_[static_cast<std::size_t>(self)];
    if (k >= listeners.count) {
      hearing_[static_cast<std::size_t>(self)].hooks = taken;
      return;
    }
    const Listener listener = listeners.list[k];
    if (listener.behaviour->Takes(hook) && listener.behaviour->IsActiveAndEnabled()) {
      if (!stillHere()) return;
      raise(*listener.behaviour);
      if (object.ComponentsVersion() != version) {
        next = listener.index + 1;
        break;
      }
    }
    taken = static_cast<std::uint8_t>(taken | TriggerHooksTaken(*listener.behaviour));
  }
  for (std::size_t i = next; i < object.Components().size(); ++i) {
    Behaviour* behaviour = object.Components()[i]->AsBehaviour();
    if (!behaviour || !behaviour->Takes(hook) || !behaviour->IsActiveAndEnabled()) continue;
    if (!stillHere()) return;
    raise(*behaviour);
  }
}

const PhysicsWorld::Listeners& PhysicsWorld::ListenersOf(int slot) {
  Listeners& listeners = listeners_[static_cast<std::size_t>(slot)];
  Hearing& hearing = hearing_[static_cast<std::size_t>(slot)];
  const std::uint64_t changes = GameObject::ComponentChanges();
  if (hearing.checkedAt == changes) return listeners;
  hearing.checkedAt = changes;
  if (listeners.object && listeners.version == listeners.object->ComponentsVersion())
    return listeners;
  const GameObject& object = *entries_[static_cast<std::size_t>(slot)].object;
  listeners.object = &object;
  listeners.overflow = false;
  listeners.count = 0;
  listeners.version = object.ComponentsVersion();
  hearing.hooks = 0;
  // A behaviour that declined a hook never takes it again, so one that declined all three
  // can be left out for good.
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Behaviour* b = components[i]->AsBehaviour();
    const std::uint8_t hooks = b ? TriggerHooksTaken(*b) : 0;
    if (hooks == 0) continue;
    if (listeners.count == Listeners::kMax) {
      listeners.overflow = true;
      hearing.hooks = kTriggerHooks;  // walked as it stands: every hook is tried
      break;
    }
    listeners.list[listeners.count++] = {static_cast<std::uint32_t>(i), b};
    hearing.hooks = static_cast<std::uint8_t>(hearing.hooks | hooks);
  }
  return listeners;
}

// --- the layer matrix ---------------------------------------------------------------------

std::array<std::uint32_t, 32> PhysicsWorld::AllLayersMeet() {
  std::array<std::uint32_t, 32> all;
  all.fill(~0u);
  return all;
}

void PhysicsWorld::SetLayersMeet(int layerA, int layerB, bool meet) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
  if (meet) {
    meets_[a] |= 1u << b;
    meets_[b] |= 1u << a;
  } else {
    meets_[a] &= ~(1u << b);
    meets_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersMeet(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return ((meets_[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  const std::uint64_t mark = ++queryMark_;
  const auto mask = static_cast<std::uint32_t>(layerMask);
  float limit = maxDistance;
  int bestSlot = -1;
  ShapeRayHit best;
  const RaySlabs slabs(origin, dir);
  const Aabb reach = RayReach(origin, dir, maxDistance);
  auto consider = [&](int slot) {
    ColliderEntry& e = entries_[static_cast<std::size_t>(slot)];
    if (!e.collider || e.mark == mark) return;
    e.mark = mark;
    auto layer = static_cast<std::uint32_t>(LayerOf(e));
    if (layer > 31 || !((mask >> layer) & 1u)) return;
    if (!e.bounds.Overlaps(reach) || !slabs.MayReach(e.bounds, limit)) return;
    ShapeRayHit h;
    if (!shapes::Raycast(e.shape, origin, dir, limit, h)) return;
    // Equally near hits go to the older collider, whatever order the grid holds them in.
    if (bestSlot >= 0 &&
        (h.distance > best.distance ||
         (h.distance == best.distance && e.id > entries_[static_cast<std::size_t>(bestSlot)].id)))
      return;
    best = h;
    bestSlot = slot;
    limit = h.distance;
  };
  const bool withTriggers = triggers == QueryTriggers::Collide;
  // A ray no longer than a cell (a figure's look ahead) mostly stays in one cell, at most in
  // two: their lists are all it can meet, found without setting up the walk. The nearest hit
  // does not depend on the order of the visits.
  CellSpan cells;
  if (InOneOrTwoCells(reach, maxDistance, cells)) {
    solids_.QuerySpan(cells, consider);
    if (withTriggers) triggers_.QuerySpan(cells, consider);
  } else {
    solids_.QueryRay(origin, dir, limit, consider);
    if (withTriggers) triggers_.QueryRay(origin, dir, limit, consider);
  }
  if (bestSlot < 0) return false;
  // The record knows the collider's object and, unless a change waits for the next sync, its
  // layer: the hit reads neither the collider nor the object.
  const ColliderEntry& e = entries_[static_cast<std::size_t>(bestSlot)];
  hit = {e.collider, e.object, LayerOf(e), best.point, best.normal, best.distance};
  return true;
}

void PhysicsWorld::CollectSolids(const Aabb& box, std::vector<SolidNear>& out) {
  out.clear();
  const std::uint64_t mark = ++queryMark_;
  solids_.Query(box, [&](int slot) {
    ColliderEntry& e = entries_[static_cast<std::size_t>(slot)];
    if (!e.collider || e.mark == mark) return;
    e.mark = mark;
    if (!e.bounds.Overlaps(box)) return;
    out.push_back({e.collider, e.shape});
  });
}

bool PhysicsWorld::Overlapping(const Collider& a, const Collider& b) const {
  if (a.physics_ != this || b.physics_ != this) return false;
  const ColliderEntry& ea = entries_[static_cast<std::size_t>(a.slot_)];
  const ColliderEntry& eb = entries_[static_cast<std::size_t>(b.slot_)];
  for (const TriggerPairs::Pair& p : pairs_.Previous())
    if ((p.serialA == ea.serial && p.serialB == eb.serial) ||
        (p.serialA == eb.serial && p.serialB == ea.serial))
      return true;
  return false;
}

}  // namespace engine
