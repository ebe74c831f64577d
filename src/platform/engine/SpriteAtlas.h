#pragma once
// A named set of sprites (the icon atlas). Sprites stay where they are for the atlas's life,
// so images may keep pointers to them; adding a name again replaces that sprite's recipe in
// place. Resources load atlases from recipe files (see SpriteRecipeReader) and hand them to the
// UISystem.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  Sprite& Add(std::string name, SpriteRecipe recipe);
  // nullptr when the atlas has no sprite of that name.
  const Sprite* Find(std::string_view name) const;
  std::size_t Count() const { return sprites_.size(); }
  // Sprite names in the order they were first added.
  const std::vector<std::string>& Names() const { return order_; }

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::vector<std::string> order_;
};

}  // namespace engine
