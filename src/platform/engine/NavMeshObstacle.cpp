/*
 * Hands the obstacle's box to the field visitor, in local units.
 */
#include "platform/engine/NavMeshObstacle.h"

namespace engine {

void NavMeshObstacle::Reflect(FieldVisitor& v) {
  v("center", center);
  v("size", size);
}

}  // namespace engine
