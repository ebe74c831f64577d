#pragma once
// Base of the interactive props of the funeral chain and of the unlock pads: the central ticks
// call MyUpdate, and objects going back to the pool run MyReset. The contact handlers are the
// behaviour's trigger hooks (OnTriggerEnter / Stay / Exit).
#include "platform/engine/Behaviour.h"

class PropsBase : public engine::Behaviour {
 public:
  virtual void MyUpdate() {}
  // Event-bus subscriptions of the prop; none unless overridden.
  virtual void AddEvent() {}
  virtual void RemoveEvent() {}
  virtual void MyReset() {}
};
