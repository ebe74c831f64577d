#include "platform/engine/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) {}

}  // namespace engine
