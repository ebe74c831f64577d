#include "characters/CameraWork.h"

#include <bit>
#include <cstdint>

#include "platform/engine/Camera.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"

void CameraWork::Start() {
  if (followOnStart) OnStartFollowing();
}

void CameraWork::LateUpdate() {
  // A main camera that went away (or was replaced) while following is taken up again.
  if (isFollow && engine::Camera::Main() != m_Camera) OnStartFollowing();
  if (isFollow) Follow();
}

void CameraWork::OnStartFollowing() {
  m_Camera = engine::Camera::Main();
  isFollow = true;
  Cut();
}

engine::Vector3 CameraWork::DesiredPosition() const {
  const engine::Vector3 at = target->Position();
  return {at.x + cameraOffset.x, cameraOffset.y, at.z + cameraOffset.z};
}

void CameraWork::Cut() {
  if (!m_Camera || !target) return;
  engine::Transform& camera = m_Camera->transform();
  camera.SetPosition(DesiredPosition());
  camera.SetRotation(Facing());
}

namespace {
// Compared as bits, as a NaN angle would never equal itself with ==.
bool SameBits(engine::Vector3 a, engine::Vector3 b) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}
}  // namespace

// Bit for bit, so that the answer is always the one Euler gives for these very angles.
engine::Quaternion CameraWork::Facing() {
  if (!facingKnown_ || !SameBits(facingFor_, centerOffset)) {
    facingFor_ = centerOffset;
    facing_ = engine::Quaternion::Euler(centerOffset);
    facingKnown_ = true;
  }
  return facing_;
}

void CameraWork::Follow() {
  if (!m_Camera || !target) return;
  engine::Transform& camera = m_Camera->transform();
  const engine::Vector3 desired = DesiredPosition();
  if (isThis) {
    camera.SetPosition(desired);
  } else {
    const float t = engine::Mathf::Clamp01(smoothSpeed * engine::Time::DeltaTime());
    camera.SetPosition(engine::Vector3::Lerp(camera.Position(), desired, t));
  }
  camera.SetRotation(Facing());
}
