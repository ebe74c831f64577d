/*
 * Turns shapes into horizontal runs of pixels and blends them into a packed buffer of three bytes
 * per pixel, row after row from the top. Lines, rectangles and text end up in FillPolygon, while
 * FillCircle works out its own runs; both paint through Blend. Drawing takes effect at once, so
 * the order of calls decides what lies on top.
 */
#include "app/MapRaster.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/BitmapFont.h"

namespace app {

namespace {

// Rounds to the nearest step and clamps: 0.5 gives 128, and 1.2 gives 255 instead of wrapping
// round.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

}  // namespace

MapRaster::MapRaster(int width, int height, engine::Color background)
    : width_(width),
      height_(height),
      rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
  for (std::size_t i = 0; i < rgb_.size(); i += 3) {
    rgb_[i] = Byte(background.r);
    rgb_[i + 1] = Byte(background.g);
    rgb_[i + 2] = Byte(background.b);
  }
}

// There is no bounds check, so x and y must lie inside the picture. With a width of 10, pixel (3,
// 2) starts at byte (2 * 10 + 3) * 3 = 69.
engine::Color MapRaster::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        3;
  return {rgb_[i] / 255.0f, rgb_[i + 1] / 255.0f, rgb_[i + 2] / 255.0f, 1.0f};
}

// Pixels outside the picture are dropped. The buffer stores no opacity: black at 0.25 over white
// leaves 0.75, stored as 191.
void MapRaster::Blend(int x, int y, engine::Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        3;
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  const float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) {
    const float old = rgb_[i + static_cast<std::size_t>(k)] / 255.0f;
    rgb_[i + static_cast<std::size_t>(k)] = Byte(old + (src[k] - old) * a);
  }
}

void MapRaster::FillPolygon(const std::vector<Pixel2>& points, engine::Color color) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const Pixel2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Keeps the rows whose centre lies between top and bottom: from 2.3 to 5.6 these are rows 2 to
  // 5.
  const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(bottom - 0.5f)));
  for (int y = y0; y <= y1; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    crossings_.clear();
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Pixel2& a = points[i];
      const Pixel2& b = points[j];
      // A point exactly on the scan line counts as not above it, so an outline passing through a
      // corner crosses once, not twice. Horizontal edges are skipped too, which keeps the division
      // below from dividing by zero.
      if ((a.y > sy) == (b.y > sy)) continue;
      crossings_.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings_.begin(), crossings_.end());
    // Once sorted, crossings pair up as entry and exit: 1.2 and 4.5 fill pixels 1 to 4.
    for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings_[k] - 0.5f)));
      const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(crossings_[k + 1] - 0.5f)));
      for (int x = x0; x <= x1; ++x) Blend(x, y, color);
    }
  }
}

void MapRaster::Line(Pixel2 a, Pixel2 b, float width, engine::Color color) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Too short to have a direction, so it becomes a dot as thick as the line.
  if (len < 1e-4f) {
    FillCircle(a, width * 0.5f, color);
    return;
  }
  // The normal is scaled to half the width, so the four corners lie on both sides of the line and
  // its ends are cut square.
  const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
  FillPolygon(
      {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
      color);
}

// dash must be above zero, or the loop would not advance. With length 10 and dash 3 it draws 0 to
// 3 and 6 to 9; a zero length draws nothing.
void MapRaster::DashedLine(Pixel2 a, Pixel2 b, float width, float dash, engine::Color color) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  for (float s = 0.0f; s < len; s += 2.0f * dash) {
    const float e = std::min(len, s + dash);
    Line({a.x + dx * s / len, a.y + dy * s / len}, {a.x + dx * e / len, a.y + dy * e / len}, width,
         color);
  }
}

void MapRaster::OutlinePolygon(const std::vector<Pixel2>& points, float width,
                               engine::Color color) {
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    Line(points[j], points[i], width, color);
}

void MapRaster::FillCircle(Pixel2 c, float radius, engine::Color color) {
  const int y0 = std::max(0, static_cast<int>(std::floor(c.y - radius)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + radius)));
  for (int y = y0; y <= y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    // Square of half the circle's width at this row; below zero, the row's centre misses the
    // circle.
    const float half = radius * radius - dy * dy;
    if (half < 0.0f) continue;
    const float w = std::sqrt(half);
    const int x0 = std::max(0, static_cast<int>(std::ceil(c.x - w - 0.5f)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(c.x + w - 0.5f)));
    for (int x = x0; x <= x1; ++x) Blend(x, y, color);
  }
}

void MapRaster::FillRect(float x, float y, float w, float h, engine::Color color) {
  FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

float MapRaster::Text(float x, float y, std::string_view text, float scale, engine::Color color) {
  for (const backend::FontRect& r : backend::LayOutText(text))
    FillRect(x + r.x * scale, y + r.y * scale, r.width * scale, r.height * scale, color);
  return backend::TextWidth(text) * scale;
}

void MapRaster::Label(float x, float y, std::string_view text, float scale, engine::Color color,
                      engine::Color box) {
  const float w = backend::TextWidth(text) * scale;
  const float h = backend::TextHeight(text) * scale;
  // The box goes down first, or it would hide the text. It reaches 2 pixels past the text at the
  // left and top and 1 at the right, and ends level with its bottom.
  FillRect(x - 2.0f, y - 2.0f, w + 3.0f, h + 2.0f, box);
  Text(x, y, text, scale, color);
}

}  // namespace app
