#include "characters/CameraWork.h"

#include <cstring>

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

// Bit for bit, so that the answer is always the one Euler gives for these very angles.
engine::Quaternion CameraWork::Facing() {
  if (!facingKnown_ || std::memcmp(&facingFor_, &centerOffset, sizeof centerOffset) != 0) {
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
