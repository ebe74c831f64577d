#pragma once
// An RGB picture that the level map draws on: filled polygons, thick lines, circles and
// bitmap-font labels, blended with an opacity. Coordinates are pixels, x to the right and y
// downwards from the top-left corner; shapes are filled where the centre of a pixel falls
// inside them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace app {

struct Pixel2 {
  float x = 0.0f;
  float y = 0.0f;
};

class MapRaster {
 public:
  MapRaster(int width, int height, engine::Color background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Rgb() const { return rgb_; }
  engine::Color At(int x, int y) const;

  // Any simple polygon (even-odd rule).
  void FillPolygon(const std::vector<Pixel2>& points, engine::Color color);
  void OutlinePolygon(const std::vector<Pixel2>& points, float width, engine::Color color);
  void Line(Pixel2 a, Pixel2 b, float width, engine::Color color);
  void DashedLine(Pixel2 a, Pixel2 b, float width, float dash, engine::Color color);
  void FillCircle(Pixel2 centre, float radius, engine::Color color);
  void FillRect(float x, float y, float w, float h, engine::Color color);
  // Text with its top-left corner at (x, y), scale font pixels per pixel; returns its width.
  float Text(float x, float y, std::string_view text, float scale, engine::Color color);
  // The same text on a box of the background colour, so it reads on any ground.
  void Label(float x, float y, std::string_view text, float scale, engine::Color color,
             engine::Color box);

 private:
  void Blend(int x, int y, engine::Color color);
  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
  std::vector<float> crossings_;
};

}  // namespace app
