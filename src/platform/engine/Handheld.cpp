/*
 * Counts vibrations and passes each to an optional motor callback, held in a function-local static
 * so that it is constructed on first use.
 */
#include "platform/engine/Handheld.h"

#include <utility>

namespace engine {

namespace {
int count = 0;
std::function<void()>& Motor() {
  static std::function<void()> motor;
  return motor;
}
}  // namespace

void Handheld::Vibrate() {
  count += 1;
  if (Motor()) Motor()();
}

int Handheld::VibrationCount() { return count; }

void Handheld::ResetCount() { count = 0; }

void Handheld::SetMotor(std::function<void()> motor) { Motor() = std::move(motor); }

}  // namespace engine
