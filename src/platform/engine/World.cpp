#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace engine {

World::~World() { Clear(false); }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

void World::Destroy(GameObject& object) {
  if (object.DestroyPending()) return;
  object.MarkDestroyPending();
  anyDestroyPending_ = true;
}

void World::FlushDestroyed() {
  // OnDestroy may destroy further objects; they go in the same flush, after their own hooks.
  while (anyDestroyPending_) {
    anyDestroyPending_ = false;
    doomedScratch_.clear();
    for (auto& o : objects_)
      if (o->DestroyPending() && !o->componentsDestroyed_) doomedScratch_.push_back(o.get());
    DestroyNow(doomedScratch_);
  }
  freedComponents_.clear();
}

void World::FreeAtFrameEnd(std::unique_ptr<Component> component) {
  freedComponents_.push_back(std::move(component));
}

void World::DestroyNow(std::vector<GameObject*>& doomed) {
  // Hooks first, while every object still exists; then cut the doomed subtrees from the
  // living hierarchy; then free them. Objects that the hooks destroy are not in this batch:
  // they stay until their own hooks have run.
  for (GameObject* o : doomed) o->DestroyComponents();
  // Tweens of a doomed object (including any its OnDestroy just started) die with it.
  if (Engine::HasCurrent())
    for (GameObject* o : doomed) Engine::Current().Tweens().KillTarget(*o, false);
  for (GameObject* o : doomed) {
    Transform* parent = o->transform().Parent();
    if (parent && !parent->gameObject().componentsDestroyed_) o->transform().DetachFromParent();
  }
  std::erase_if(objects_,
                [](const std::unique_ptr<GameObject>& o) { return o->componentsDestroyed_; });
  Compact();
}

void World::DestroyImmediate(GameObject& object) {
  std::vector<GameObject*> doomed{&object};
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (Transform* child : doomed[i]->transform().Children())
      doomed.push_back(&child->gameObject());
  for (GameObject* o : doomed) o->DestroyComponents();
  object.transform().DetachFromParent();
  std::sort(doomed.begin(), doomed.end());
  std::erase_if(objects_, [&doomed](const std::unique_ptr<GameObject>& o) {
    return std::binary_search(doomed.begin(), doomed.end(), o.get());
  });
  // Behaviours left empty slots; the running or next pass compacts them.
}

void World::Clear(bool keepPersistent) {
  std::vector<GameObject*> doomed;
  for (auto& o : objects_) {
    if (keepPersistent && o->Persistent()) continue;
    o->destroyPending_ = true;
    doomed.push_back(o.get());
  }
  DestroyNow(doomed);
  FlushDestroyed();  // what the hooks destroyed
}

GameObject* World::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().Parent() || o->DestroyPending() || o->Name() != rootName) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* child = o->FindChild(path.substr(slash + 1))) return child;
  }
  return nullptr;
}

void World::Register(Behaviour& b) {
  behaviours_.push_back(&b);
  fixedUpdaters_.push_back(&b);
  updaters_.push_back(&b);
  lateUpdaters_.push_back(&b);
}

void World::Unregister(Behaviour& b) {
  for (std::vector<Behaviour*>* list :
       {&behaviours_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    auto it = std::find(list->begin(), list->end(), &b);
    if (it != list->end()) *it = nullptr;
  }
  auto pending = std::find(pendingStart_.begin(), pendingStart_.end(), &b);
  if (pending != pendingStart_.end()) *pending = nullptr;
  needsCompact_ = true;
}

void World::QueueStart(Behaviour& b) {
  if (b.startQueued_ || b.started_) return;
  b.startQueued_ = true;
  pendingStart_.push_back(&b);
}

void World::StartPending() {
  // Starts may wake further behaviours; those queue for the next frame's pass.
  startScratch_.swap(pendingStart_);
  for (std::size_t i = 0; i < startScratch_.size(); ++i) {
    Behaviour* b = startScratch_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->IsActiveAndEnabled()) continue;  // queued again when enabled
    b->started_ = true;
    b->Start();
  }
  startScratch_.clear();
}

template <class F>
void World::ForEachBehaviour(F&& f) {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->IsActiveAndEnabled()) f(*b);
  }
  Compact();
}

template <class F>
void World::RunPass(std::vector<Behaviour*>& list, std::uint8_t hook, F&& f) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->started_ || !b->IsActiveAndEnabled()) continue;
    f(*b);
    // Still registered (the call may have destroyed it) and found to do nothing here.
    if (list[i] == b && (b->declined_ & hook) != 0) {
      list[i] = nullptr;
      needsCompact_ = true;
    }
  }
  Compact();
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase(behaviours_, nullptr);
  std::erase(fixedUpdaters_, nullptr);
  std::erase(updaters_, nullptr);
  std::erase(lateUpdaters_, nullptr);
  std::erase(pendingStart_, nullptr);
}

void World::FixedUpdate() {
  RunPass(fixedUpdaters_, Behaviour::kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
}
void World::Update() {
  RunPass(updaters_, Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
}
void World::LateUpdate() {
  RunPass(lateUpdaters_, Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
}
void World::BroadcastPause(bool paused) {
  ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastQuit() {
  ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
