/*
 * Runs a timed dig: the flag and the animator's "Dig" bool go on together, and both go off before
 * the caller's action runs, so that action already finds Digging() false.
 */
#include "props/GravePitStaff.h"

#include <utility>

#include "core/Tools.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

void GravePitStaff::Awake() {
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void GravePitStaff::PlayerDig(std::function<void()> action) {
  SetDig(true);
  Tools::SetTiming(kDigSeconds, [this, action = std::move(action)] {
    SetDig(false);
    if (action) action();
  });
}

void GravePitStaff::SetDig(bool on) {
  digging_ = on;
  if (animator_ && animator_->HasBool("Dig")) animator_->SetBool("Dig", on);
}
