#pragma once
// GL textures of the icon atlas's sprites, painted from their recipes on first use and kept
// for the window's life (the interface images and the world's flat sprites share them).
// Glyph shapes in recipes are painted with the interface font once one is set. A scene start
// loads the atlas again, so a sprite met at a known address is checked against what was
// painted there (name, size, shapes) and painted again when it differs.
#include <map>
#include <string>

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
  struct Painted {
    unsigned texture = 0;
    std::string name;
    int width = 0;
    int height = 0;
    std::size_t shapes = 0;
  };
  static bool Same(const Painted& painted, const engine::Sprite& sprite);

  GlyphCoverage glyphs_;
  std::map<const engine::Sprite*, Painted> textures_;
};

}  // namespace backend
