#include "characters/Billboard.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace UtilsComponents {

void Billboard::Reflect(engine::FieldVisitor& v) {
  v("AimOBJ", AimOBJ);
  v("targetCamera", targetCamera);
}

void Billboard::OnEnable() {
  CacheTransform = &transform();
  if (!targetCamera) targetCamera = engine::Camera::Main();
  hasCamera_ = targetCamera != nullptr;
  CacheCameraTransform = hasCamera_ ? &targetCamera->transform() : nullptr;
}

// After every frame update, so that the camera and the followed object have moved already.
void Billboard::LateUpdate() {
  if (!hasCamera_) return;
  CacheTransform->SetRotation(engine::Quaternion::LookRotation(CacheCameraTransform->Forward(),
                                                               CacheCameraTransform->Up()));
  if (AimOBJ) CacheTransform->SetPosition(AimOBJ->transform().Position());
}

}  // namespace UtilsComponents
