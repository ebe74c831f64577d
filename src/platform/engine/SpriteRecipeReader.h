#pragma once
// Reads sprite recipes from JSON into an atlas:
//
//   {"sprites": [
//     {"name": "Default", "size": [256, 64], "shapes": [
//       {"shape": "rect", "color": "#2E3440", "rect": [0, 0, 256, 64], "cornerRadius": 12},
//       {"shape": "circle", "color": "#FFD400", "center": [32, 32], "radius": 24},
//       {"shape": "ring", "color": "#FFFFFF", "center": [32, 32], "radius": 30, "thickness": 6},
//       {"shape": "glyph", "color": "#000000", "center": [32, 32], "size": 40, "text": "$"}]}]}
//
// Colours are HTML text ("#RGB", "#RRGGBB", "#RRGGBBAA", names) or [r, g, b(, a)] in 0..1.
// "rect" defaults to the whole sprite and "center" to its middle. Every problem is reported,
// naming the sprite and the field ("sprite \"Default\": shapes[1].radius: expected a number,
// found text"); a sprite with an error is left out whole, the others still load. Members the
// reader does not know are warnings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Sprite.h"

namespace engine {

class SpriteAtlas;

class SpriteRecipeReader {
 public:
  // Adds every well-formed sprite of source to atlas; false when anything was wrong.
  bool ReadAtlas(const JsonValue& source, SpriteAtlas& atlas);
  // One recipe ({"size": ..., "shapes": [...]}); nullopt when it has errors.
  std::optional<SpriteRecipe> ReadRecipe(std::string_view spriteName, const JsonValue& source);

  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  bool ReadShape(const JsonValue& source, const std::string& path, const SpriteRecipe& recipe,
                 SpriteShape& shape);
  bool Number(const JsonValue& object, std::string_view key, const std::string& path, float& out);
  bool Numbers(const JsonValue& object, std::string_view key, const std::string& path,
               std::size_t count, float* out);
  bool ColorOf(const JsonValue& object, const std::string& path, Color& out);
  void Unknown(const JsonValue& object, const std::string& path,
               std::initializer_list<std::string_view> known);
  void Error(const std::string& path, const std::string& message);

  std::string sprite_;  // the sprite being read, for messages
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
