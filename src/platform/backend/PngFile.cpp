#include "platform/backend/PngFile.h"

#include <stb_image_write.h>

namespace backend {

bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb, std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "the picture's size does not match its pixels";
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace backend
