/*
 * Keeps an image's sprite as a direct pointer or a name looked up on demand, and checks values
 * read from a scene.
 */
#include "platform/engine/UIImage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void UIImage::SetSprite(const Sprite* sprite) {
  sprite_ = sprite;
  spriteName_ = sprite ? sprite->name : std::string();
}

void UIImage::SetSprite(std::string_view name) {
  // Cleared because GetSprite prefers the pointer to the name.
  sprite_ = nullptr;
  spriteName_ = name;
}

const Sprite* UIImage::GetSprite() const {
  if (sprite_) return sprite_;
  if (spriteName_.empty() || !Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetUI().FindSprite(spriteName_);
}

void UIImage::Reflect(FieldVisitor& v) {
  std::string name = spriteName_;
  float fill = fillAmount_;
  v("sprite", name);
  v("color", color);
  v("fillAmount", fill);
  v("fillMethod", fillMethod);
  if (!v.Reading()) return;
  // Setting an unchanged name would discard a directly set sprite.
  if (name != spriteName_) SetSprite(name);
  // A number outside 0 to 2, such as 7, draws the whole image.
  if (static_cast<int>(fillMethod) < 0 || static_cast<int>(fillMethod) > 2)
    fillMethod = FillMethod::None;
  SetFillAmount(fill);
}

}  // namespace engine
