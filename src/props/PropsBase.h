#pragma once
// Base of the interactive props of the funeral chain and of the unlock pads: the central ticks
// call MyUpdate, and objects going back to the pool run MyReset.
#include "platform/engine/Behaviour.h"

class PropsBase : public engine::Behaviour {
 public:
  virtual void MyUpdate() {}
  virtual void MyReset() {}
};
