#pragma once
// The device's vibration motor. A desktop or headless run has none: a vibration
// is counted (the state dump and tests read the count) and a device backend may
// install a motor that buzzes as well. Process-wide, main thread only.
#include <functional>

namespace engine {

class Handheld {
 public:
  // One short buzz.
  static void Vibrate();
  // Buzzes since the start of the process (or the last ResetCount).
  static int VibrationCount();
  static void ResetCount();
  // A device's motor; empty = none (the count still goes up).
  static void SetMotor(std::function<void()> motor);
};

}  // namespace engine
