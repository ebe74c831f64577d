#pragma once
// Player input of one run: pointer presses, drags and releases (mouse, touch or a scenario),
// keys and a gamepad stick. The window backend or a scenario feeds it; the interface model
// and the floating joystick read it.
//
// (Skeleton: input proper replaces this file.)
namespace engine {

class Input {
 public:
  // Start of a frame: route the pointer events that arrived since the last frame.
  void BeginFrame();
  // Every physics step: the joystick raises its events.
  void PhysicsStep();
};

}  // namespace engine
