/*
 * Turns text into rectangles from the quads stb_easy_font writes; layout and measuring share one
 * character replacement, so their sizes agree.
 */
#include "platform/backend/BitmapFont.h"

#include <string>

// The header defines every function static; the ones this file does not call are unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace backend {

namespace {

// Matches the 16 bytes stb_easy_font writes per corner; field order and size must stay.
struct Vertex {
  float x, y, z;
  unsigned char color[4];
};

// A multi-byte UTF-8 character becomes one '?' per byte; newlines stay as line breaks.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c != '\n' && (c < 32 || c > 126)) c = '?';
  return out;
}

}  // namespace

std::vector<FontRect> LayOutText(std::string_view text) {
  std::string s = Printable(text);
  // Counted in vertices, at 300 bytes a character: one character gives 600 / 16 + 64 = 101.
  std::vector<Vertex> buffer((s.size() + 1) * 300 / sizeof(Vertex) + 64);
  const int quads = stb_easy_font_print(0, 0, s.data(), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size() * sizeof(Vertex)));
  std::vector<FontRect> rects;
  rects.reserve(static_cast<std::size_t>(quads));
  for (int q = 0; q < quads; ++q) {
    // Each quad has four corners; 0 is the top left and 2 the bottom right.
    const Vertex& a = buffer[static_cast<std::size_t>(q) * 4];
    const Vertex& c = buffer[static_cast<std::size_t>(q) * 4 + 2];
    rects.push_back({a.x, a.y, c.x - a.x, c.y - a.y});
  }
  return rects;
}

float TextWidth(std::string_view text) {
  std::string s = Printable(text);
  return static_cast<float>(stb_easy_font_width(s.data()));
}

float TextHeight(std::string_view text) {
  std::string s = Printable(text);
  return static_cast<float>(stb_easy_font_height(s.data()));
}

}  // namespace backend
