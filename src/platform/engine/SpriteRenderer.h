#pragma once
// A flat picture in the world (a pad's fill ring, the doctor's ring): a sprite of the icon
// atlas by name, drawn on a quad of `size` metres in the object's x-z plane, facing up, with
// a material whose float properties shape it ("_FillAmount" 0 = empty, 1 = full).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Vector3.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite;        // atlas sprite name; empty draws a plain quad
  Vector2 size{1.0f, 1.0f};  // metres (x, z); default 1 x 1
  Material material;         // colour and float properties

  Color GetColor() const { return material.color; }
  void SetColor(Color c) { material.color = c; }

  // Scene-set: "sprite", "size" ([x, y, z]; y ignored), "color", "floats".
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
