#include "platform/backend/window/SpriteTextures.h"

#include <epoxy/gl.h>

#include "platform/engine/Sprite.h"

namespace backend {

SpriteTextures::~SpriteTextures() {
  for (auto& [sprite, texture] : textures_) glDeleteTextures(1, &texture);
}

unsigned SpriteTextures::TextureOf(const engine::Sprite& sprite) {
  if (auto it = textures_.find(&sprite); it != textures_.end()) return it->second;
  SpritePixels pixels = SpriteRaster::Paint(sprite.recipe, glyphs_);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.emplace(&sprite, texture);
  return texture;
}

}  // namespace backend
