/*
 * Switches a rectangle between its own layout and the landscape one, writing only when the
 * screen's shape changes.
 */
#include "platform/engine/UILandscapeAnchors.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UISystem.h"

namespace engine {

void UILandscapeAnchors::Apply() {
  if (!rect_) {
    rect_ = gameObject().GetComponent<UIRect>();
    if (!rect_) return;
    // Must be saved before the first Put overwrites it. Until a UIRect is found, later calls try
    // again.
    portrait_ = {rect_->AnchorMin(), rect_->AnchorMax(), rect_->Pivot(), rect_->AnchoredPosition()};
  }
  // A square screen counts as portrait; applied_ starts at -1, so the first comparison always
  // differs.
  const int landscape = Screen::Width() > Screen::Height() ? 1 : 0;
  if (landscape == applied_) return;
  applied_ = landscape;
  Put(landscape ? Layout{anchorMin, anchorMax, pivot, anchoredPosition} : portrait_);
}

void UILandscapeAnchors::Put(const Layout& layout) {
  rect_->SetAnchors(layout.anchorMin, layout.anchorMax);
  rect_->SetPivot(layout.pivot);
  rect_->SetAnchoredPosition(layout.anchoredPosition);
}

void UILandscapeAnchors::Reflect(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
}

}  // namespace engine
