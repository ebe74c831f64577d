#pragma once
// A floating object's bob: up and down around the height it was made at, in step with the
// physics clock, and optionally a slow spin about its own vertical axis.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class FuDongEff : public engine::Behaviour {
 public:
  static constexpr float kSpinPerFrame = 2.5f;  // degrees a frame (follows the frame rate)

  // Scene-set.
  float zhenFu = 1.5f;  // metres up and down from the start height
  float HZ = 1.0f;      // half-turns of the sine per second: 1 bobs with a 2 s period
  bool isRot = false;   // also spin

  engine::Vector3 trans1;  // world position at creation
  engine::Vector3 trans2;  // working position

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;
};
