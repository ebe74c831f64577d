#pragma once
// The arced flight of goods thrown from one holder to another (corpses, money piles): a
// quadratic Bezier curve from just above the start to just above the end, its control point
// 5 units above the middle, sampled at five points. Stateless; the caller runs the path tween.
#include <array>

#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

class MyPath {
 public:
  static constexpr int kPointCount = 5;
  using Points = std::array<engine::Vector3, kPointCount>;

  static constexpr float kStartLift = 1.0f;  // metres above the start
  static constexpr float kEndLift = 0.5f;    // metres above the end
  static constexpr float kArcHeight = 5.0f;  // metres of the control point above the middle

  // The arc from position to endposition; object is put at its lifted start at once.
  static Points MyDOPath(engine::Vector3 position, engine::Vector3 endposition,
                         engine::GameObject& object);
  // The curve sampled at t = 0.2, 0.4, 0.6, 0.8, 1.0: the start is left out, the end is last.
  static Points Bezier2Path(engine::Vector3 startPos, engine::Vector3 controlPos,
                            engine::Vector3 endPos);
  // (1 - t)^2 start + 2 t (1 - t) control + t^2 end.
  static engine::Vector3 Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos,
                                 engine::Vector3 endPos, float t);
};
