#pragma once
// An axis-aligned rectangle: x, y is the corner with the smallest coordinates, width and height
// grow from there. Interface rectangles use it in screen pixels (origin bottom-left, y up) or
// in canvas units.
#include "platform/engine/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xx, float yy, float w, float h) : x(xx), y(yy), width(w), height(h) {}

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  // Edges included, so a press on the border of a button still hits it.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
