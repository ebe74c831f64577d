#pragma once
// SDL counts the users of its subsystems without a lock of its own. Every start and stop of an
// SDL subsystem in the program holds this mutex, so that the sound card can open on a start-up
// thread while the window opens on the main one.
#include <mutex>

namespace backend {

std::mutex& SdlSubsystemMutex();

}  // namespace backend
