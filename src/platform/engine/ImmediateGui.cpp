/*
 * Run rewinds the count and raises the drawers, whose DrawLabel calls then overwrite the stored
 * labels from the front.
 */
#include "platform/engine/ImmediateGui.h"

namespace engine {

void ImmediateGui::Run() {
  count_ = 0;
  drawers_.Raise();
}

void ImmediateGui::DrawLabel(Rect rect, std::string_view text, int fontSize, Color color,
                             TextAnchor alignment) {
  // Grows only when every stored label is already in use.
  if (count_ == labels_.size()) labels_.emplace_back();
  Label& label = labels_[count_++];
  label.rect = rect;
  label.text.assign(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
}

}  // namespace engine
