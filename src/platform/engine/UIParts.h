#pragma once
// The interface components of one object, found in a single look at its component list.
// The interface classes are final, so an exact type test finds them; the tree passes (layout,
// hit tests, drawing) use this instead of one GetComponent search per kind.
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIListLayout.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UIText.h"

namespace engine {

struct UIParts {
  UIRect* rect = nullptr;
  UIButton* button = nullptr;
  UIImage* image = nullptr;
  UIText* text = nullptr;
  UIListLayout* list = nullptr;

  static UIParts Of(const GameObject& go) {
    UIParts p;
    for (const auto& c : go.Components()) {
      Component* raw = c.get();
      const std::type_info& type = typeid(*raw);
      if (type == typeid(UIRect))
        p.rect = static_cast<UIRect*>(raw);
      else if (type == typeid(UIButton))
        p.button = static_cast<UIButton*>(raw);
      else if (type == typeid(UIImage))
        p.image = static_cast<UIImage*>(raw);
      else if (type == typeid(UIText))
        p.text = static_cast<UIText*>(raw);
      else if (type == typeid(UIListLayout))
        p.list = static_cast<UIListLayout*>(raw);
    }
    return p;
  }
};

}  // namespace engine
