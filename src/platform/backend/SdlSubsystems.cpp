#include "platform/backend/SdlSubsystems.h"

namespace backend {

std::mutex& SdlSubsystemMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace backend
