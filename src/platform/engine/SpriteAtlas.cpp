/*
 * Keeps a map for lookup by name and a list for order; both grow only when Add meets a new name.
 */
#include "platform/engine/SpriteAtlas.h"

namespace engine {

Sprite& SpriteAtlas::Add(std::string name, SpriteRecipe recipe) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    order_.push_back(name);
    it = sprites_.emplace(name, Sprite{name, {}}).first;
  }
  // Assigning into the existing entry keeps its address.
  it->second.recipe = std::move(recipe);
  return it->second;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
