/*
 * Exposes the rectangle's centre and size as scene-set fields.
 */
#include "platform/engine/NavMeshSurface.h"

namespace engine {

void NavMeshSurface::Reflect(FieldVisitor& v) {
  v("center", center);
  v("size", size);
}

}  // namespace engine
