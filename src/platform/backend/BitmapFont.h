#pragma once
// A small ASCII bitmap font made of rectangles (stb_easy_font), for labels on pictures the
// tools draw. Units are font pixels: a capital is 7 high, a character about 6 wide; x grows
// to the right and y downwards from the text's top-left corner.
#include <string_view>
#include <vector>

namespace backend {

struct FontRect {
  float x, y, width, height;
};

// The filled rectangles of the text (characters outside printable ASCII show as '?').
std::vector<FontRect> LayOutText(std::string_view text);
// Width and height of the text in font pixels.
float TextWidth(std::string_view text);
float TextHeight(std::string_view text);

}  // namespace backend
