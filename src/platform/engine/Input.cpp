#include "platform/engine/Input.h"

namespace engine {

void Input::BeginFrame() {}
void Input::PhysicsStep() {}

}  // namespace engine
