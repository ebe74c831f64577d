/*
 * Opens two wings when a figure enters the trigger and closes them once the list of colliders
 * inside is empty. Both trigger methods go through Slide, which replaces a running movement.
 */
#include "props/Door.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenEngine.h"

void Door::Reflect(engine::FieldVisitor& v) {
  v("moveTime", moveTime);
  v("left", left);
  v("right", right);
  v("leftStart", leftStart);
  v("rightStart", rightStart);
  v("leftTarget", leftTarget);
  v("rightTarget", rightTarget);
}

void Door::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().Layer() != kFigureLayer) return;
  // A collider is listed once even if it enters twice, so a single exit is enough to remove it.
  if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.push_back(&other);
  Slide(leftTarget, rightTarget);
}

void Door::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().Layer() != kFigureLayer) return;
  std::erase(inside_, &other);
  if (inside_.empty()) Slide(leftStart, rightStart);
}

// Each wing moves from wherever it is now.
void Door::Slide(float leftX, float rightX) {
  engine::TweenEngine& tweens = engine::Engine::Current().Tweens();
  for (auto [wing, x] : {std::pair{left, leftX}, std::pair{right, rightX}}) {
    if (!wing) continue;
    // The old tween is stopped first, or two would pull the wing in different directions. A
    // half-open wing still takes the full moveTime.
    tweens.KillTarget(wing->gameObject(), false);
    tweens.LocalMoveX(*wing, x, moveTime).SetEase(engine::Ease::Linear);
  }
}
