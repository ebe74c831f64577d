/*
 * Casts a ray from the eye through each picture corner down to y = 0, then tests ground points by
 * counting crossings of the four edges those hits make.
 */
#include "app/CameraView.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"

namespace app {

std::array<engine::Vector3, 4> CameraView::Footprint(engine::Vector3 player, float aspect) {
  const engine::Quaternion q = engine::Quaternion::Euler(kEuler);
  const engine::Vector3 forward = q * engine::Vector3::Forward();
  const engine::Vector3 right = q * engine::Vector3::Right();
  const engine::Vector3 up = q * engine::Vector3::Up();
  const engine::Vector3 eye = player + kOffset;
  // Half the picture's height at distance 1 along forward: tan(30 degrees) is about 0.577, so half
  // the width in portrait is 0.577 * 0.5625, about 0.325.
  const float t = std::tan(kFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::array<engine::Vector3, 4> out{};
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 ray = forward + right * (corners[i][0] * t * aspect) + up * (corners[i][1] * t);
    // Every corner ray of this camera points down: it meets the ground.
    const float s = -eye.y / ray.y;
    out[static_cast<std::size_t>(i)] = {eye.x + ray.x * s, 0.0f, eye.z + ray.z * s};
  }
  return out;
}

bool CameraView::Sees(engine::Vector3 player, float aspect, engine::Vector3 point) {
  const auto quad = Footprint(player, aspect);
  bool inside = false;
  for (std::size_t i = 0, j = 3; i < 4; j = i++) {
    const engine::Vector3& a = quad[i];
    const engine::Vector3& b = quad[j];
    // An edge counts only when its ends lie on different sides of point.z, which also keeps b.z -
    // a.z from being zero in the division.
    if ((a.z > point.z) != (b.z > point.z) &&
        point.x < a.x + (point.z - a.z) / (b.z - a.z) * (b.x - a.x))
      inside = !inside;
  }
  return inside;
}

}  // namespace app
