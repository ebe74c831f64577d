/*
 * Records in a suspended routine's promise when it should resume, using the current engine's game
 * time or frame count.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Seconds;
  p.wakeTime = Engine::Current().GetTime().GameTime() + static_cast<double>(seconds);
  // Zero or negative waits become frame waits: at frame 10, wakeFrame is 11.
  if (seconds <= 0.0f) {
    p.wait = Routine::promise_type::Wait::Frame;
    p.wakeFrame = Engine::Current().GetTime().FrameCount() + 1;
  }
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.wakeFrame = Engine::Current().GetTime().FrameCount() + 1;
}

}  // namespace engine
