/*
 * Names the hit object, or returns a static string when there is none.
 */
#include "platform/engine/RaycastHit.h"

#include "platform/engine/GameObject.h"

namespace engine {

const std::string& RaycastHit::Name() const {
  static const std::string kNone;
  return gameObject ? gameObject->Name() : kNone;
}

}  // namespace engine
