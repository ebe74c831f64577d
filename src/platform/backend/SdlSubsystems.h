#pragma once
// SDL for a program that starts threads: SDL's event subsystem is started here, on the main
// thread, before any start-up thread exists, and every other start and stop of an SDL
// subsystem holds Mutex().
//
// Why: SDL's first start of any subsystem connects to the session's D-Bus, which may fork a
// helper (dbus-launch); a fork while other threads hold locks (the allocator's, stdio's) can
// leave the child stuck before it runs the helper. And SDL counts its subsystems' users
// without a lock of its own, so the sound card's thread and the window's may not start theirs
// at the same moment.
#include <mutex>

namespace backend {

class SdlSubsystems {
 public:
  SdlSubsystems();   // starts SDL events (and SDL's D-Bus connection); call with one thread
  ~SdlSubsystems();  // stops SDL events
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  static std::mutex& Mutex();

 private:
  bool started_ = false;
};

}  // namespace backend
