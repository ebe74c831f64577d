/*
 * Encodes the picture into a string and hands the finished bytes to ReplaceFile, so a failed size
 * check or encoding leaves the target untouched.
 */
#include "platform/backend/PngFile.h"

#include <stb_image_write.h>

#include "platform/backend/ReplaceFile.h"

namespace backend {

namespace {

// Appending keeps the pieces in order however many calls the encoder makes.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb, std::string& error) {
  // The signs are tested first, since a negative size would wrap when cast; 2 by 2 pixels need 12
  // bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "the picture's size does not match its pixels";
    return false;
  }
  // Encoded in memory, then written whole (see ReplaceFile).
  std::string png;
  if (stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3) == 0) {
    error = "cannot encode the picture as PNG";
    return false;
  }
  return ReplaceFile(path, png, error);
}

}  // namespace backend
