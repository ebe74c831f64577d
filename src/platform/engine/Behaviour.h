#pragma once
// Base of every game behaviour: a component with per-frame hooks, delayed and repeating
// invocation of named operations, and routines.
//
// What runs when (see Engine::RunFrame for the whole frame):
//   Start        once, before the behaviour's first physics step or frame update, in the
//                frame's start pass; deferred while the behaviour is disabled or inactive;
//   FixedUpdate  every 0.02 s physics step, then the physics world raises OnTriggerEnter /
//                OnTriggerStay (every later step) / OnTriggerExit on every active and enabled
//                behaviour of both objects, started or not (see PhysicsWorld.h);
//   Update       every frame; LateUpdate after every behaviour's Update;
//   OnApplicationPause / OnApplicationQuit  when the app is paused or quits.
// Only started, active and enabled behaviours get the per-frame hooks.
// The engine's own (empty) bodies of FixedUpdate, Update, LateUpdate and the trigger hooks
// note that the behaviour does not take that call, and the engine stops making it: a world
// of pooled coffins and piles pays only for the behaviours that do something. An override
// never needs to call these bodies (and must not: it would be taken for one that declines).
//
// Named operations: a behaviour defines them once (usually in its constructor) and can then
// schedule them by name, as the game's timers do:
//     DefineOperation("CreateHearse", [this] { CreateHearse(); });
//     InvokeRepeating("CreateHearse", 3.0f, 15.0f);
//     CancelInvoke("CreateHearse");
// Invocations run in the frame's invocation pass, in game time; they stop when the behaviour
// is destroyed. The first kInlineOperations operations live in the behaviour itself, so that a
// figure attached anew at every spawn of its pooled object asks the heap for nothing; further
// ones go to a list of their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  Behaviour* AsBehaviour() override { return this; }
  bool Started() const { return started_; }

  // The engine calls this behaviour declines, learnt from its first call of each.
  enum Hook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
  };
  bool Takes(Hook hook) const { return (declined_ & hook) == 0; }
  // Those of the hooks (Hook bits) it has not declined.
  std::uint8_t TakenOf(std::uint8_t hooks) const {
    return static_cast<std::uint8_t>(hooks & ~declined_);
  }

  // Named operations.
  void DefineOperation(std::string name, std::function<void()> operation);
  bool HasOperation(std::string_view name) const;
  // Runs the operation now (a button bound to it in the scene); false when it is not defined.
  bool RunOperation(std::string_view name);
  // Runs the operation once, delay seconds from now (a later frame even for 0).
  void Invoke(std::string_view name, float delay);
  // Runs it first after delay, then every interval seconds.
  void InvokeRepeating(std::string_view name, float delay, float interval);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Routines.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Operations kept in the behaviour itself: enough for every behaviour the pool hands out
  // again and again (a mourner defines one, a tombstone two).
  static constexpr std::size_t kInlineOperations = 2;

 protected:
  virtual void Start() {}
  virtual void FixedUpdate() { Decline(kFixedUpdateHook); }
  virtual void Update() { Decline(kUpdateHook); }
  virtual void LateUpdate() { Decline(kLateUpdateHook); }
  virtual void OnTriggerEnter(Collider& /*other*/) { Decline(kTriggerEnterHook); }
  virtual void OnTriggerStay(Collider& /*other*/) { Decline(kTriggerStayHook); }
  virtual void OnTriggerExit(Collider& /*other*/) { Decline(kTriggerExitHook); }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class Invocations;
  friend class PhysicsWorld;  // raises the trigger hooks
  void EngineAwoken() override;
  void EngineEnabled() override;
  void EngineDisabled() override;
  void EngineDestroyed() override;
  struct Operation {
    std::string name;
    std::function<void()> run;
  };
  int OperationIndex(std::string_view name) const;
  Operation& OperationAt(std::size_t i);
  const Operation& OperationAt(std::size_t i) const;
  void Decline(Hook hook) { declined_ = static_cast<std::uint8_t>(declined_ | hook); }

  bool started_ = false;
  bool startQueued_ = false;
  bool registered_ = false;
  std::uint8_t declined_ = 0;  // Hook bits
  std::uint32_t operationCount_ = 0;
  std::array<Operation, kInlineOperations> inlineOperations_;
  std::vector<Operation> moreOperations_;  // operation kInlineOperations and after
};

}  // namespace engine
