/*
 * Keeps one GL texture per sprite, keyed by the sprite's address, and paints it with SpriteRaster
 * when it is first asked for or no longer matches. Glyph shapes use the coverage function set at
 * the time of painting, so it should be set before the first TextureOf. TextureOf and the
 * destructor both need the GL context current.
 */
#include "platform/backend/window/SpriteTextures.h"

#include <epoxy/gl.h>

#include "platform/engine/Sprite.h"

namespace backend {

SpriteTextures::~SpriteTextures() {
  for (auto& [sprite, painted] : textures_) glDeleteTextures(1, &painted.texture);
}

bool SpriteTextures::Same(const Painted& painted, const engine::Sprite& sprite) {
  return painted.name == sprite.name && painted.width == sprite.recipe.width &&
         painted.height == sprite.recipe.height && painted.shapes == sprite.recipe.shapes.size();
}

unsigned SpriteTextures::TextureOf(const engine::Sprite& sprite) {
  auto it = textures_.find(&sprite);
  if (it != textures_.end() && Same(it->second, sprite)) return it->second.texture;
  if (it != textures_.end()) {
    glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  SpritePixels pixels = SpriteRaster::Paint(sprite.recipe, glyphs_);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.rgba.data());
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Keeps linear filtering at one edge from mixing in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Remembers the recipe's size, not the painted one, because Paint clamps: a recipe 2000 wide is
  // painted at 1024, and storing 1024 would make Same fail on each call.
  textures_.emplace(&sprite, Painted{texture, sprite.name, sprite.recipe.width,
                                     sprite.recipe.height, sprite.recipe.shapes.size()});
  return texture;
}

}  // namespace backend
