/*
 * Copies the drawn frame from OpenGL into memory and moves pictures to and from files through stb.
 * All three functions use tightly packed RGB, so a frame read back can go straight to WritePng.
 */
#include "platform/backend/window/Screenshot.h"

#include <epoxy/gl.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace backend {

Image ReadBackBuffer(int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  // The default alignment of 4 pads rows: 5 pixels take 15 bytes but would be written as 16,
  // running past a buffer sized without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads rows from the bottom up; pictures run from the top down.
  image.rgb.resize(bottomUp.size());
  // With a height of 3, row 0 is copied from GL's row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgb[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
  return image;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  // ReadBackBuffer returns such an image for a size of zero or less.
  if (image.Empty()) {
    error = "there is no frame to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(),
                      image.width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

Image ReadPng(const std::string& path, std::string& error) {
  Image image;
  int channels = 0;
  // The final 3 makes stb convert to RGB whatever the file holds.
  stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (!pixels) {
    error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return Image{};
  }
  // The pixels belong to stb, so they are copied before being freed.
  image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) *
                                        static_cast<std::size_t>(image.height) * 3);
  stbi_image_free(pixels);
  return image;
}

}  // namespace backend
