#pragma once
// The camera follow, on the player's object: keeps the scene's main camera at a fixed offset
// from its target (the target's height ignored) and at a fixed rotation, smoothly or rigidly.
// Other code points it elsewhere through `target` (the first hearse, a porter, an office...)
// and back to the player. The camera's yaw (133) equals the figures' stick offset, so pushing
// the stick up walks the player straight away from the viewer.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraWork : public engine::Behaviour {
 public:
  float distance = 13.0f;  // no effect
  float height = 16.0f;    // no effect
  engine::Vector3 centerOffset{58.0f, 133.0f,
                               0.0f};   // camera rotation, Euler degrees (pitch, yaw, roll)
  bool followOnStart = true;            // start following by itself before the first frame
  float smoothSpeed = 3.0f;             // fraction of the way to the desired place per second
  engine::Transform* target = nullptr;  // what the camera follows; none: the camera stays
  engine::Camera* m_Camera = nullptr;   // the main camera being placed
  bool isThis = false;    // follow rigidly (no smoothing); set while the balance car is on
  bool isFollow = false;  // following is active
  engine::Vector3 cameraOffset{-7.6f, 15.0f, 7.6f};  // metres from the target; y is absolute height

  // Takes the main camera, starts following and cuts to the target.
  void OnStartFollowing();
  // Moves the camera toward its place behind the target, smoothly unless isThis.
  void Follow();
  // Puts the camera at its place behind the target at once.
  void Cut();

  // Where the camera belongs for the target as it stands now (target must be set).
  engine::Vector3 DesiredPosition() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The rotation of centerOffset, worked out again only when centerOffset changes (every
  // frame sets it).
  engine::Quaternion Facing();
  engine::Vector3 facingFor_;
  engine::Quaternion facing_;
  bool facingKnown_ = false;
};
