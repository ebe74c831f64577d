#pragma once
// A sprite that always faces the way the camera looks, optionally riding on another object.
// Without a camera it does nothing.
#include "platform/engine/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace UtilsComponents {

class Billboard : public engine::Behaviour {
 public:
  // Scene-set.
  engine::GameObject* AimOBJ = nullptr;    // object to stay on (optional)
  engine::Camera* targetCamera = nullptr;  // camera to face (optional: the main camera)

  engine::Transform* CacheTransform = nullptr;
  engine::Transform* CacheCameraTransform = nullptr;

  bool HasCamera() const { return hasCamera_; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool hasCamera_ = false;
};

}  // namespace UtilsComponents
