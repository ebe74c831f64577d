#pragma once
// The frame-time read-out in the top-left corner, while the game's debug switch is on: the
// smoothed frame time in milliseconds and the frame rate it makes, drawn as an immediate
// label each time the window draws its interface (headless runs never draw).
#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Signal.h"

class FPSDisplay : public engine::Behaviour {
 public:
  static constexpr float kSmoothing = 0.1f;  // share of each new frame time

  float deltaTime = 0.0f;  // smoothed unscaled frame time, seconds

  // The label's text: "16.7 ms (60 fps)".
  const char* Text() const { return text_.data(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnGUI();
  void FormatText();

  engine::SignalHandle drawer_ = 0;
  std::array<char, 64> text_{};
};
