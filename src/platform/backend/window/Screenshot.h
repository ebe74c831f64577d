#pragma once
// Pictures of the window: the frame just drawn, read back before the buffers swap, and PNG
// files (written and read with stb, whose implementation Debian's libstb holds). Rows of an
// Image run from the top down, as in the file.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, top row first

  bool Empty() const { return width <= 0 || height <= 0; }
  // Channel c (0 r, 1 g, 2 b) of pixel (x, y), y from the top.
  std::uint8_t At(int x, int y, int c) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
                   3 +
               static_cast<std::size_t>(c)];
  }
};

// The back buffer of the current GL context (the frame drawn, not yet shown).
Image ReadBackBuffer(int width, int height);
// Writes a PNG; false with the reason in error when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string& error);
// Reads a PNG (or any picture stb reads); an empty image with the reason when it cannot.
Image ReadPng(const std::string& path, std::string& error);

}  // namespace backend
