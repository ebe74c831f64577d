#pragma once
// A picture on the interface: a sprite of an atlas tinted by a colour (or a plain coloured
// rectangle without a sprite), optionally filled only in part, as progress rings and bars are.
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

struct Sprite;

// How a fill amount below 1 cuts the image. Scene files give the number.
enum class FillMethod {
  None = 0,        // the whole image, whatever the fill amount
  Horizontal = 1,  // from the left edge, fillAmount of the width
  Radial = 2,      // clockwise from the top, fillAmount of a full turn
};

class UIImage final : public Component {
 public:
  // Scene-set fields.
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;

  // 0..1; values outside are clamped.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The sprite: set directly (from an atlas the caller holds) or by name, found in the
  // engine's atlases when drawn. An empty name means no sprite.
  void SetSprite(const Sprite* sprite);
  void SetSprite(std::string_view name);
  const std::string& SpriteName() const { return spriteName_; }
  // The sprite set, else the one of that name in the UISystem's atlases; nullptr if none.
  const Sprite* GetSprite() const;

  void Reflect(FieldVisitor& v) override;

 private:
  std::string spriteName_;
  const Sprite* sprite_ = nullptr;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
