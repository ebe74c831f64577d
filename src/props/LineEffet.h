#pragma once
// A tutorial guide line: a two-point line on the ground whose texture scrolls from point 0
// toward point 1, showing the player where to go. Made from the template "LineEffet"; the
// game manager keeps the lines in LineEffetList in creation order.
#include "props/PropsBase.h"

namespace engine {
class LineRenderer;
}

class LineEffet : public PropsBase {
 public:
  float speed = 0.5f;  // scene-set: texture repeats scrolled per second; default 0.5
  engine::LineRenderer* m_LineRenderer = nullptr;  // found on the object (two points)

  // Swaps the two points: the scroll then runs the other way.
  void LineEffetTurn();
  // Back into the object pool (it stays in LineEffetList).
  void MyReset() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;
};
