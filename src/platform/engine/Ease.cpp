#include "platform/engine/Ease.h"

#include "platform/engine/Mathf.h"

namespace engine {

float EaseValue(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  const float u = t - 1.0f;  // runs from -1 to 0; the "out" curves are written in it
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::OutBack: return u * u * ((kOutBackOvershoot + 1.0f) * u + kOutBackOvershoot) + 1.0f;
    case Ease::OutQuart: return 1.0f - u * u * u * u;
  }
  return t;
}

}  // namespace engine
