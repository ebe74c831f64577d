#pragma once
// Delayed and repeating invocations of behaviours' named operations, and the routines they
// run. Both are driven by the frame's invocation pass in game (scaled) time.
//
// Entries are kept in one vector that is reused, so steady play allocates nothing here. Due
// entries run in the order they were scheduled; an operation may schedule or cancel others
// while the pass runs (new entries wait for the next pass).
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;

class Invocations {
 public:
  // An entry never runs in the frame it was scheduled in.
  void Schedule(Behaviour& owner, int operation, double due, float interval, long long frame);
  void Cancel(const Behaviour& owner, int operation);  // operation -1: all of the owner's
  bool IsPending(const Behaviour& owner, int operation) const;
  void RunDue(double now, long long frame);

  void StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutines(const Behaviour& owner);
  void RunRoutines(double now, long long frame);
  std::size_t PendingCount() const { return entries_.size(); }
  std::size_t RoutineCount() const { return routines_.size(); }

 private:
  struct Entry {
    Behaviour* owner;
    int operation;
    double due;
    float interval;   // < 0: once
    long long frame;  // when it was scheduled
    bool cancelled;
  };
  struct RoutineEntry {
    Behaviour* owner;
    Routine routine;
  };
  std::vector<Entry> entries_;
  std::vector<RoutineEntry> routines_;
  bool running_ = false;
};

}  // namespace engine
