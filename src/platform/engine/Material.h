#pragma once
// The look of a renderer beyond its mesh: a colour, texture offsets by texture name
// ("_MainTex") and named float properties ("_FillAmount"). Code animates them (a scrolling
// guide line, a filling pad ring); templates may set the colour and starting floats.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct Material {
  static constexpr std::string_view kMainTexture = "_MainTex";

  Color color = Color::White();

  // Named float properties; reading an unset one gives 0.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;

  // Texture offsets in texture units (1 = one repeat of the texture); unset ones are (0, 0).
  void SetTextureOffset(std::string_view texture, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view texture) const;
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }
  Vector2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }

  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

  // Scene-set: "color" and "floats" ({"_FillAmount": 0}). Offsets start at (0, 0).
  void Reflect(FieldVisitor& v);

 private:
  // Few properties per material: flat lists beat maps here and keep the set order.
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Vector2>> offsets_;
};

}  // namespace engine
