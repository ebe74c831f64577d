// Sprite recipes become pixels: shapes in order with their colours, rounded corners, rings
// with a hole, glyphs through the font's coverage, and rows from the bottom up.
#include <gtest/gtest.h>

#include "platform/backend/window/SpriteRaster.h"

namespace {

using backend::SpritePixels;
using backend::SpriteRaster;
using engine::SpriteShape;
using engine::SpriteShapeKind;

SpriteShape Rect(engine::Rect area, engine::Color color, float corner = 0.0f) {
  SpriteShape s;
  s.kind = SpriteShapeKind::Rect;
  s.area = area;
  s.color = color;
  s.cornerRadius = corner;
  return s;
}

// The colour is fixed to white, so tests using it can judge coverage by alpha alone. The thickness
// matters to a ring; a circle leaves it at 0.
SpriteShape Round(SpriteShapeKind kind, engine::Vector2 centre, float radius, float thickness = 0) {
  SpriteShape s;
  s.kind = kind;
  s.center = centre;
  s.radius = radius;
  s.thickness = thickness;
  s.color = engine::Color::White();
  return s;
}

// The last argument of At picks the channel: 0 is red, 2 is blue and 3 is alpha.
int Alpha(const SpritePixels& p, int x, int y) { return p.At(x, y, 3); }

TEST(SpriteRaster, LaterShapesPaintOverEarlierOnes) {
  engine::SpriteRecipe recipe{
      8, 8, {Rect({0, 0, 8, 8}, {1, 0, 0, 1}), Rect({0, 0, 4, 8}, {0, 0, 1, 1})}};
  SpritePixels p = SpriteRaster::Paint(recipe);
  ASSERT_EQ(p.rgba.size(), 8u * 8u * 4u);
  EXPECT_EQ(p.At(1, 4, 2), 255);  // blue on the left
  EXPECT_EQ(p.At(1, 4, 0), 0);
  EXPECT_EQ(p.At(6, 4, 0), 255);  // red on the right
  EXPECT_EQ(Alpha(p, 6, 4), 255);
}

TEST(SpriteRaster, RowsRunFromTheBottomUp) {
  // The shape covers y 0 to 2 of 8, so row 0 must be inked and row 7 empty. A raster that ran top
  // down would swap the two.
  engine::SpriteRecipe recipe{4, 8, {Rect({0, 0, 4, 2}, engine::Color::White())}};
  SpritePixels p = SpriteRaster::Paint(recipe);
  EXPECT_EQ(Alpha(p, 1, 0), 255);
  EXPECT_EQ(Alpha(p, 1, 7), 0);
}

TEST(SpriteRaster, RoundedCornersAreCutAway) {
  engine::SpriteRecipe recipe{32, 32, {Rect({0, 0, 32, 32}, engine::Color::White(), 10.0f)}};
  SpritePixels p = SpriteRaster::Paint(recipe);
  // The middle of this pixel is about 13.4 from the corner circle's centre at (10, 10), beyond the
  // radius of 10. Pixel (16, 0) lies on the straight edge between the corners and stays full.
  EXPECT_EQ(Alpha(p, 0, 0), 0);
  EXPECT_EQ(Alpha(p, 31, 31), 0);
  EXPECT_EQ(Alpha(p, 16, 0), 255);
  EXPECT_EQ(Alpha(p, 16, 16), 255);
}

TEST(SpriteRaster, ARingHasAHoleAndADiscHasNone) {
  engine::SpriteRecipe ring{64, 64, {Round(SpriteShapeKind::Ring, {32, 32}, 30, 6)}};
  engine::SpriteRecipe disc{64, 64, {Round(SpriteShapeKind::Circle, {32, 32}, 30)}};
  SpritePixels r = SpriteRaster::Paint(ring);
  SpritePixels d = SpriteRaster::Paint(disc);
  EXPECT_EQ(Alpha(r, 32, 32), 0);
  // The probe sits at the radius less half the thickness, 30 - 3 = 27 from the centre.
  EXPECT_EQ(Alpha(r, 32 + 27, 32), 255);
  EXPECT_EQ(Alpha(d, 32, 32), 255);
  EXPECT_EQ(Alpha(d, 1, 1), 0);
  // Edges are smoothed: a pixel the circle's edge crosses is partly covered.
  int partial = 0;
  // Row 45 lies about 13.5 above the centre, so the edge crosses it near x 5.2 and x 58.8. One
  // partly covered pixel on each side gives the minimum of 2.
  for (int x = 0; x < 64; ++x)
    if (int a = Alpha(d, x, 45); a > 0 && a < 255) ++partial;
  EXPECT_GE(partial, 2);
}

TEST(SpriteRaster, GlyphsAskTheFontForTheirCoverage) {
  SpriteShape glyph;
  glyph.kind = SpriteShapeKind::Glyph;
  glyph.text = "$";
  glyph.size = 20;
  glyph.center = {16, 16};
  engine::SpriteRecipe recipe{32, 32, {glyph}};
  std::string seen;
  // The callback's x is measured from the glyph's centre: pixel 4 lies left of 16 and gets a
  // negative x, pixel 28 a positive one.
  SpritePixels p = SpriteRaster::Paint(recipe, [&](const SpriteShape& s, float x, float) {
    seen = s.text;
    return x < 0.0f ? 1.0f : 0.0f;  // a "font" that inks the left half
  });
  EXPECT_EQ(seen, "$");
  EXPECT_EQ(Alpha(p, 4, 16), 255);
  EXPECT_EQ(Alpha(p, 28, 16), 0);
  EXPECT_EQ(Alpha(SpriteRaster::Paint(recipe), 4, 16), 0) << "no font, no glyph";
}

TEST(SpriteRaster, HugeRecipesAreClamped) {
  // Only the width is over the limit, so a height still at 2 shows that each side is clamped on
  // its own.
  engine::SpriteRecipe recipe{100000, 2, {}};
  SpritePixels p = SpriteRaster::Paint(recipe);
  EXPECT_EQ(p.width, SpriteRaster::kMaxSide);
  EXPECT_EQ(p.height, 2);
}

}  // namespace
