#include "platform/engine/Invocations.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"

namespace engine {

void Invocations::Schedule(Behaviour& owner, int operation, double due, float interval,
                           long long frame) {
  entries_.push_back({&owner, operation, due, interval, frame, false});
}

void Invocations::Cancel(const Behaviour& owner, int operation) {
  for (Entry& e : entries_)
    if (e.owner == &owner && (operation < 0 || e.operation == operation)) e.cancelled = true;
}

bool Invocations::IsPending(const Behaviour& owner, int operation) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner == &owner && (operation < 0 || e.operation == operation);
  });
}

void Invocations::RunDue(double now, long long frame) {
  // Only the entries that existed when the pass began may run; the vector may grow meanwhile,
  // so entries are addressed by index.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || entries_[i].due > now || entries_[i].frame >= frame) continue;
    Behaviour* owner = entries_[i].owner;
    int operation = entries_[i].operation;
    if (entries_[i].interval < 0.0f) {
      entries_[i].cancelled = true;
    } else {
      entries_[i].due += std::max(entries_[i].interval, 1e-4f);
    }
    owner->OperationAt(static_cast<std::size_t>(operation)).run();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Invocations::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.Valid()) return;
  routine.Resume();  // runs up to its first wait
  if (routine.Done()) return;
  routines_.push_back({&owner, std::move(routine)});
}

void Invocations::StopRoutines(const Behaviour& owner) {
  for (RoutineEntry& r : routines_)
    if (r.owner == &owner) r.owner = nullptr;  // destroyed after the pass, never resumed
  if (!running_) std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
}

void Invocations::RunRoutines(double now, long long frame) {
  running_ = true;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!routines_[i].owner) continue;
    auto& promise = routines_[i].routine.Promise();
    bool ready = false;
    switch (promise.wait) {
      case Routine::promise_type::Wait::None: ready = true; break;
      case Routine::promise_type::Wait::Seconds: ready = now >= promise.wakeTime; break;
      case Routine::promise_type::Wait::Frame: ready = frame >= promise.wakeFrame; break;
      case Routine::promise_type::Wait::Until: ready = promise.until(); break;
    }
    if (!ready) continue;
    // Resuming may start routines (push_back); take the routine out of the vector first. Its
    // slot keeps the owner so that StopRoutines from inside the routine (or a deactivation,
    // which stops routines) clears it like any other.
    Routine routine = std::move(routines_[i].routine);
    routine.Resume();
    if (routines_[i].owner && !routine.Done()) {
      routines_[i].routine = std::move(routine);
    } else {
      routines_[i].owner = nullptr;
    }
  }
  running_ = false;
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
}

}  // namespace engine
