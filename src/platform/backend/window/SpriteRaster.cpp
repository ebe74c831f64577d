/*
 * Turns a sprite recipe into RGBA pixels on the CPU. Paint starts from a transparent image and,
 * shape by shape, asks SampledCoverage how much of each pixel the shape covers, then lets Blend
 * lay the colour over what is there. SampledCoverage averages SpriteRaster::Coverage over a grid
 * of points inside the pixel. Later shapes cover earlier ones, so the recipe's order matters.
 */
#include "platform/backend/window/SpriteRaster.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr int kSamples = 4;  // per axis

// Distance from p to a rectangle with rounded corners (negative inside).
float RoundedRectDistance(const engine::Rect& r, float radius, float px, float py) {
  float half_w = r.width * 0.5f;
  float half_h = r.height * 0.5f;
  // A radius above half the shorter side is cut to that half, which rounds the short ends fully.
  float rr = std::clamp(radius, 0.0f, std::min(half_w, half_h));
  float dx = std::fabs(px - (r.x + half_w)) - (half_w - rr);
  float dy = std::fabs(py - (r.y + half_h)) - (half_h - rr);
  // For a 10 x 10 rectangle at the origin with radius 2, the corner (10, 10) gives dx = dy = 2, so
  // 2.83 - 2 = 0.83: outside, cut off by the rounding. The centre gives dx = dy = -3, so -3 - 2 =
  // -5: inside, five from the edge.
  float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  float inside = std::min(std::max(dx, dy), 0.0f);
  return outside + inside - rr;
}

// Colours are stored unmultiplied by alpha, so the mix is divided by the resulting alpha. Over an
// empty pixel the colour stays whole and only alpha carries the coverage; black at 0.5 over opaque
// white gives 128 with alpha 255.
void Blend(std::uint8_t* px, const engine::Color& c, float coverage) {
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const float src[3] = {c.r, c.g, c.b};
  float dstA = static_cast<float>(px[3]) / 255.0f;
  float outA = a + dstA * (1.0f - a);
  for (int k = 0; k < 3; ++k) {
    float dst = static_cast<float>(px[k]) / 255.0f;
    float out = outA > 0.0f ? (src[k] * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
    px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

float SampledCoverage(const engine::SpriteShape& shape, int x, int y, const GlyphCoverage& glyphs) {
  float sum = 0.0f;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      // Samples sit at the centres of the grid cells: 0.125, 0.375, 0.625 and 0.875 into the
      // pixel. A disc covering 8 of the 16 points gives 0.5.
      float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
      float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
      sum += SpriteRaster::Coverage(shape, px, py, glyphs);
    }
  return sum / (kSamples * kSamples);
}

}  // namespace

float SpriteRaster::Coverage(const engine::SpriteShape& shape, float x, float y,
                             const GlyphCoverage& glyphs) {
  using engine::SpriteShapeKind;
  switch (shape.kind) {
    case SpriteShapeKind::Rect:
      return RoundedRectDistance(shape.area, shape.cornerRadius, x, y) <= 0.0f ? 1.0f : 0.0f;
    case SpriteShapeKind::Circle:
      return std::hypot(x - shape.center.x, y - shape.center.y) <= shape.radius ? 1.0f : 0.0f;
    case SpriteShapeKind::Ring: {
      float d = std::hypot(x - shape.center.x, y - shape.center.y);
      // The thickness is measured inwards: radius 10 with thickness 3 covers distances 7 to 10. A
      // thickness of at least the radius fills the disc.
      return d <= shape.radius && d >= shape.radius - shape.thickness ? 1.0f : 0.0f;
    }
    case SpriteShapeKind::Glyph:
      return glyphs ? glyphs(shape, x - shape.center.x, y - shape.center.y) : 0.0f;
  }
  return 0.0f;
}

SpritePixels SpriteRaster::Paint(const engine::SpriteRecipe& recipe, const GlyphCoverage& glyphs) {
  SpritePixels out;
  // Only the image is clamped, not the shapes, so an oversized recipe is cropped to its lower-left
  // part rather than scaled. A zero or negative side becomes 1.
  out.width = std::clamp(recipe.width, 1, kMaxSide);
  out.height = std::clamp(recipe.height, 1, kMaxSide);
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4,
                  0);
  for (const engine::SpriteShape& shape : recipe.shapes) {
    // Each shape visits every pixel, 16 samples apiece, so the cost grows with area times shapes.
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        float coverage = SampledCoverage(shape, x, y, glyphs);
        std::uint8_t* px =
            &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)) *
                      4];
        Blend(px, shape.color, coverage);
      }
  }
  return out;
}

}  // namespace backend
