#include "characters/Rotate.h"

#include <bit>
#include <cstdint>

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"

namespace {
// Bit for bit, so that -0 and 0 keep the quaternions they give.
bool Same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
}  // namespace

void Rotate::Start() { angle = transform().EulerAngles(); }

// The same product as Quaternion::Euler(angle), in the same order.
void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
  if (!Same(angle.x, tiltX_) || !Same(angle.z, rollZ_)) {
    tiltX_ = angle.x;
    rollZ_ = angle.z;
    tilt_ = engine::Quaternion::AngleAxis(angle.x, engine::Vector3::Right());
    roll_ = engine::Quaternion::AngleAxis(angle.z, engine::Vector3::Forward());
  }
  transform().SetRotation(engine::Quaternion::AngleAxis(angle.y, engine::Vector3::Up()) * tilt_ *
                          roll_);
}
