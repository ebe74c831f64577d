#include "platform/engine/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
  v("sprite", sprite);
  // The field lists know no 2-D vectors: the size is written as [x, 0, z].
  Vector3 extent{size.x, 0.0f, size.y};
  v("size", extent);
  if (v.Reading()) size = {extent.x, extent.z};
  material.Reflect(v);
}

}  // namespace engine
