#pragma once
// Paints a sprite recipe (rectangles with rounded corners, discs, rings, placeholder glyphs)
// into RGBA pixels, once per sprite, for the renderer's textures. Edges are anti-aliased by
// 4 x 4 supersampling; shapes are painted in order with "over" blending. Rows run from the
// bottom of the sprite up, as the recipe's coordinates do (and as GL textures expect).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Sprite.h"

namespace backend {

struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, bottom row first

  // Channel c (0 r, 1 g, 2 b, 3 a) of pixel (x, y), y from the bottom.
  std::uint8_t At(int x, int y, int c) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                static_cast<std::size_t>(c)];
  }
};

// Coverage (0..1) of a glyph shape at a point: the text of the shape, its font size and the
// point relative to the shape's centre, in sprite pixels (y up). Without one, glyph shapes
// paint nothing.
using GlyphCoverage = std::function<float(const engine::SpriteShape& glyph, float x, float y)>;

class SpriteRaster {
 public:
  static constexpr int kMaxSide = 1024;  // pixels; larger recipes are clamped

  static SpritePixels Paint(const engine::SpriteRecipe& recipe, const GlyphCoverage& glyphs = {});

  // Coverage of one shape at a sprite point (tests, and the painter itself).
  static float Coverage(const engine::SpriteShape& shape, float x, float y,
                        const GlyphCoverage& glyphs);
};

}  // namespace backend
