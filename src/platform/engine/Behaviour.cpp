/*
 * Connects a behaviour to its world and to the engine's invocation queue. Operations are stored
 * under a name but scheduled, cancelled and queried by index, so the named calls first go through
 * OperationIndex. The lifecycle hooks register the behaviour, queue its Start and clear its
 * pending work, checking for a current engine where they may run during teardown.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::EngineAwoken() {
  registered_ = true;
  gameObject().GetWorld().Register(*this);
}

void Behaviour::EngineEnabled() {
  // A behaviour that has already started is not queued again when it is re-enabled.
  if (!started_) gameObject().GetWorld().QueueStart(*this);
}

// Disabling ends the routines but leaves scheduled invocations in place; those are cancelled in
// EngineDestroyed.
void Behaviour::EngineDisabled() {
  if (Engine::HasCurrent()) Engine::Current().GetInvocations().StopRoutines(*this);
}

void Behaviour::EngineDestroyed() {
  if (Engine::HasCurrent()) {
    Engine::Current().GetInvocations().Cancel(*this, -1);
    Engine::Current().GetInvocations().StopRoutines(*this);
  }
  // A behaviour that was never awoken was not registered, so there is nothing to take out of the
  // world.
  if (registered_) gameObject().GetWorld().Unregister(*this);
  registered_ = false;
}

Behaviour::Operation& Behaviour::OperationAt(std::size_t i) {
  // With two inline slots, operation 2 is moreOperations_[0].
  return i < kInlineOperations ? inlineOperations_[i] : moreOperations_[i - kInlineOperations];
}

const Behaviour::Operation& Behaviour::OperationAt(std::size_t i) const {
  return i < kInlineOperations ? inlineOperations_[i] : moreOperations_[i - kInlineOperations];
}

void Behaviour::DefineOperation(std::string name, std::function<void()> operation) {
  int existing = OperationIndex(name);
  if (existing >= 0) {
    // Redefining a name keeps its index, so indices already handed to Schedule still refer to the
    // same name.
    OperationAt(static_cast<std::size_t>(existing)).run = std::move(operation);
    return;
  }
  if (operationCount_ < kInlineOperations)
    inlineOperations_[operationCount_] = {std::move(name), std::move(operation)};
  else
    moreOperations_.push_back({std::move(name), std::move(operation)});
  ++operationCount_;
}

bool Behaviour::HasOperation(std::string_view name) const { return OperationIndex(name) >= 0; }

bool Behaviour::RunOperation(std::string_view name) {
  int op = OperationIndex(name);
  if (op < 0) return false;
  OperationAt(static_cast<std::size_t>(op)).run();
  return true;
}

int Behaviour::OperationIndex(std::string_view name) const {
  for (std::size_t i = 0; i < operationCount_; ++i)
    if (OperationAt(i).name == name) return static_cast<int>(i);
  return -1;
}

void Behaviour::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, -1.0f); }

void Behaviour::InvokeRepeating(std::string_view name, float delay, float interval) {
  int op = OperationIndex(name);
  if (op < 0) {
    Engine::Current().Log().Write("no operation \"" + std::string(name) + "\" on " +
                                  gameObject().Path());
    return;
  }
  Engine& engine = Engine::Current();
  // At least one frame later, even for a delay of 0.
  double due = engine.GetTime().GameTime() + static_cast<double>(delay > 0.0f ? delay : 0.0f);
  engine.GetInvocations().Schedule(*this, op, due, interval, engine.GetTime().FrameCount());
}

void Behaviour::CancelInvoke(std::string_view name) {
  int op = OperationIndex(name);
  // The check matters: OperationIndex answers -1 for an unknown name, and Cancel takes -1 as every
  // operation of this behaviour.
  if (op >= 0) Engine::Current().GetInvocations().Cancel(*this, op);
}

void Behaviour::CancelInvoke() { Engine::Current().GetInvocations().Cancel(*this, -1); }

bool Behaviour::IsInvoking(std::string_view name) const {
  int op = OperationIndex(name);
  return op >= 0 && Engine::Current().GetInvocations().IsPending(*this, op);
}

void Behaviour::StartRoutine(Routine routine) {
  // The routine is dropped, not deferred, when the behaviour is inactive or disabled.
  if (!IsActiveAndEnabled()) return;
  Engine::Current().GetInvocations().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() { Engine::Current().GetInvocations().StopRoutines(*this); }

}  // namespace engine
