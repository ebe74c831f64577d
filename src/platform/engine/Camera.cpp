/*
 * Converts between world points and screen pixels, using the object's position and rotation but
 * not its scale. Both screen-to-world methods start from ViewDirection, which undoes the
 * perspective arithmetic of WorldToScreenPoint. Enabled cameras share one static list, which
 * OnEnable and OnDisable keep up to date and Main searches.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Enabled cameras of every world, in the order they were enabled. Main() picks the one of
// the current engine's world.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  World* world = &Engine::Current().GetWorld();
  // The list spans worlds, so a camera marked isMain in another world has to be passed over.
  for (Camera* c : EnabledCameras())
    if (c->isMain && &c->gameObject().GetWorld() == world) return c;
  return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const {
  int h = PixelHeight();
  // A screen without height gives 1, which avoids a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = transform();
  // Undoing the camera's rotation leaves x right, y up and z as depth.
  Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point on the camera plane has no projection; keep it finite.
  float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
  float ndcX = local.x / (depth * tanHalf * Aspect());
  float ndcY = local.y / (depth * tanHalf);
  // Maps -1..1 to pixels and keeps the true depth in z. On a 540 x 960 screen a point straight
  // ahead at 10 m gives (270, 480, 10).
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z};
}

Vector3 Camera::ViewDirection(Vector3 screen) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Pixel 0 maps to -1 and the full width to 1; a zero-sized screen is counted as one pixel.
  float ndcX = screen.x / static_cast<float>(std::max(PixelWidth(), 1)) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(std::max(PixelHeight(), 1)) * 2.0f - 1.0f;
  return {ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 view = ViewDirection(screen);
  const Transform& t = transform();
  // The view vector has z = 1, so scaling it by nearClipPlane ends exactly on the near plane.
  Vector3 origin = t.Position() + t.Rotation() * (view * nearClipPlane);
  return Ray(origin, t.Rotation() * view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform& t = transform();
  // With z = 1 in the view vector, screen.z is depth along the forward axis, not distance along
  // the slanted ray.
  return t.Position() + t.Rotation() * (ViewDirection(screen) * screen.z);
}

void Camera::Reflect(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("isMain", isMain);
}

}  // namespace engine
