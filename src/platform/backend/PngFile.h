#pragma once
// Writes an RGB picture (rows top to bottom, 3 bytes a pixel) as a PNG file, through
// stb_image_write (its implementation is in Debian's libstb).
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// False, with a one-line reason, when the file cannot be written. The file is replaced whole
// or not at all, and only when it is a regular file (see ReplaceFile).
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb, std::string& error);

}  // namespace backend
