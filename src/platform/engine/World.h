#pragma once
// Owns every scene object of the running game and runs the behaviour passes of a frame.
//
// Behaviours run in the order they woke (creation order for objects made from one template).
// A pass iterates by index over the list as it was when the pass began: behaviours woken
// during a pass wait for their Start; behaviours destroyed during a pass are skipped (their
// slot is emptied and the list compacted after the pass). Each per-frame pass has a list of
// its own: a behaviour whose first call showed it does nothing there (Behaviour::Takes)
// leaves that pass's list, and so costs nothing there from then on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Behaviour;

class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object and its children; they go at the end of the frame (FlushDestroyed).
  void Destroy(GameObject& object);
  void FlushDestroyed();
  // Keeps a component taken off its object (GameObject::DestroyComponent) until the end of
  // the frame's destroys.
  void FreeAtFrameEnd(std::unique_ptr<Component> component);
  // Destroys the object and its children now, leaving every other pending destroy alone
  // (an instantiation that failed takes back what it made).
  void DestroyImmediate(GameObject& object);
  // Destroys every object now, keeping persistent ones when asked (a scene switch).
  void Clear(bool keepPersistent);

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // The first root object with this name (in creation order), then the child path below it:
  // "Canvas/Panel_Game/TaskListPanel".
  GameObject* Find(std::string_view path) const;

  // Frame passes.
  void StartPending();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Behaviour bookkeeping (called by Behaviour).
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void QueueStart(Behaviour& b);

 private:
  template <class F>
  void ForEachBehaviour(F&& f);
  // Runs f on the started, active and enabled behaviours of a pass's list; those that
  // decline the hook leave the list.
  template <class F>
  void RunPass(std::vector<Behaviour*>& list, std::uint8_t hook, F&& f);
  void Compact();
  void DestroyNow(std::vector<GameObject*>& doomed);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // every registered behaviour (pause, quit)
  std::vector<Behaviour*> fixedUpdaters_;
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startScratch_;
  std::vector<GameObject*> doomedScratch_;
  std::vector<std::unique_ptr<Component>> freedComponents_;
  bool needsCompact_ = false;
  bool anyDestroyPending_ = false;
};

}  // namespace engine
