#pragma once
// A sprite of an icon atlas, as a recipe of simple shapes painted in order onto a small
// canvas of its own (the renderer paints it once at load). Coordinates are the sprite's own
// pixels, origin at the bottom-left corner.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

namespace engine {

enum class SpriteShapeKind { Rect, Circle, Ring, Glyph };

struct SpriteShape {
  SpriteShapeKind kind = SpriteShapeKind::Rect;
  Color color = Color::White();
  Rect area;                  // rect: where, in pixels (default: the whole sprite)
  float cornerRadius = 0.0f;  // rect: rounded corners, pixels
  Vector2 center;             // circle, ring, glyph: centre, pixels (default: the sprite's)
  float radius = 0.0f;        // circle, ring: outer radius, pixels
  float thickness = 0.0f;     // ring: width of the band, pixels
  std::string text;           // glyph: the placeholder character(s)
  float size = 0.0f;          // glyph: font size, pixels
};

struct SpriteRecipe {
  int width = 64;   // pixels
  int height = 64;  // pixels
  std::vector<SpriteShape> shapes;
};

struct Sprite {
  std::string name;
  SpriteRecipe recipe;
};

}  // namespace engine
