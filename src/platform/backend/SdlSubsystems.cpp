#include "platform/backend/SdlSubsystems.h"

#include <SDL.h>

namespace backend {

SdlSubsystems::SdlSubsystems() {
  std::lock_guard<std::mutex> lock(Mutex());
  // Failing here changes nothing: the window and the sound card say why when they start.
  started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

SdlSubsystems::~SdlSubsystems() {
  std::lock_guard<std::mutex> lock(Mutex());
  if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::mutex& SdlSubsystems::Mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace backend
