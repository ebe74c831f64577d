#pragma once
// The device's vibration motor. A desktop or headless run has none: the engine counts the
// requests (tests and the state dump read the count) and hands each to a backend sink when
// one is installed (a phone build's vibrator).
#include <functional>

namespace engine {

class Handheld {
 public:
  // One short vibration.
  static void Vibrate();
  // Vibrations requested since start (or the last ResetCount).
  static int VibrationCount();
  static void ResetCount();
  // The backend that really vibrates; empty: none.
  static void SetSink(std::function<void()> sink);
};

}  // namespace engine
