#pragma once
// A constant spin of 100 degrees a second about the vertical axis, from the angles the object
// starts with.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  engine::Vector3 angle;  // Euler angles in degrees, taken from the object before its first frame

 protected:
  void Start() override;
  void Update() override;

 private:
  // The still parts of the rotation, x and z as the Euler composition turns them, kept while
  // angle.x and angle.z stay as they were: each frame then turns one angle instead of three.
  engine::Quaternion tilt_ = engine::Quaternion::Identity();
  engine::Quaternion roll_ = engine::Quaternion::Identity();
  float tiltX_ = 0.0f;
  float rollZ_ = 0.0f;
};
