#pragma once
// GL textures of the icon atlas's sprites, painted from their recipes on first use and kept
// for the window's life (the interface images and the world's flat sprites share them).
// Glyph shapes in recipes are painted with the interface font once one is set.
#include <map>

#include "platform/backend/window/SpriteRaster.h"

namespace engine {
struct Sprite;
}

namespace backend {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  void SetGlyphCoverage(GlyphCoverage glyphs) { glyphs_ = std::move(glyphs); }
  // The texture of a sprite (painted now if it is new); needs the window's GL context.
  unsigned TextureOf(const engine::Sprite& sprite);
  std::size_t Count() const { return textures_.size(); }

 private:
  GlyphCoverage glyphs_;
  std::map<const engine::Sprite*, unsigned> textures_;
};

}  // namespace backend
