/*
 * Places the active children that have a UIRect one after another, and remembers their order so
 * that a change can be detected.
 */
#include "platform/engine/UIListLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIRect.h"

namespace engine {

void UIListLayout::CollectChildren(std::vector<const Transform*>& out) const {
  out.clear();
  for (const Transform* child : transform().Children()) {
    const GameObject& go = child->gameObject();
    if (go.ActiveSelf() && go.GetComponent<UIRect>()) out.push_back(child);
  }
}

void UIListLayout::Arrange() {
  CollectChildren(arranged_);
  float offset = padding;
  for (const Transform* child : arranged_) {
    UIRect& rect = *child->gameObject().GetComponent<UIRect>();
    Vector2 size = rect.Size();
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    Vector2 pivot = rect.Pivot();
    if (vertical) {
      // Anchored to the top edge; the child's top sits `offset` below it.
      rect.SetDriven({min.x, 1.0f}, {max.x, 1.0f}, {0.0f, -offset - (1.0f - pivot.y) * size.y});
      // With padding 10, spacing 5 and two children 40 high with pivot 0.5, the first sits at -10
      // - 20 = -30, offset becomes 55, and the second sits at -75.
      offset += size.y + spacing;
    } else {
      rect.SetDriven({0.0f, min.y}, {0.0f, max.y}, {offset + pivot.x * size.x, 0.0f});
      offset += size.x + spacing;
    }
  }
}

bool UIListLayout::OrderChanged() const {
  CollectChildren(scratch_);
  // Compares which children and in what order, so a change of size alone is not noticed here.
  return scratch_ != arranged_;
}

void UIListLayout::OnEnable() {
  UISystem& ui = Engine::Current().GetUI();
  ui.Register(*this);
  // The children may have changed while the list was off, so a new layout pass is requested.
  ui.MarkLayoutDirty();
}

void UIListLayout::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().GetUI().Unregister(*this);
}

void UIListLayout::Reflect(FieldVisitor& v) {
  v("vertical", vertical);
  v("spacing", spacing);
  v("padding", padding);
}

}  // namespace engine
