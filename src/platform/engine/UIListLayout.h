#pragma once
// Lines up the active children of an interface object in sibling order: top to bottom
// (vertical) or left to right, so that moving a child to the first sibling place puts it at
// the head of the list. Children keep their size and their anchors across the list, where
// they sit on their anchors; along it the list anchors them to its start. Children without a
// rectangle are skipped.
//
// The layout pass arranges the list; a change of the children's order or visibility is
// noticed at the next frame start (the UISystem asks OrderChanged).
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Transform;

class UIListLayout final : public Component {
 public:
  // Scene-set fields.
  bool vertical = true;  // top to bottom; false: left to right
  float spacing = 0.0f;  // canvas units between children
  float padding = 0.0f;  // canvas units before the first child

  // Places the children.
  void Arrange();
  // True when the active children or their order differ from the last Arrange.
  bool OrderChanged() const;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CollectChildren(std::vector<const Transform*>& out) const;

  std::vector<const Transform*> arranged_;
  mutable std::vector<const Transform*> scratch_;
};

}  // namespace engine
