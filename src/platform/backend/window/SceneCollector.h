#pragma once
// Walks the scene graph once a frame and fills the render queue: every active object's
// primitive mesh with its colour, figures posed from their animation parameters (with their
// synthetic head and arms), blob shadows under figures and props, the particles of playing
// effects, line bands with their scrolling pattern, flat sprites with their fill, and texts
// that live in the world rather than on a canvas.
//
// Hidden objects (inactive, or pending destruction) and switched-off components are not
// drawn; interface trees (below a Canvas) are left to the interface drawing. The walk carries
// each object's world matrix down the tree, so no object climbs to the root.
#include <cstdint>

#include "platform/backend/window/RenderQueue.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
class UISystem;
class World;
}  // namespace engine

namespace backend {

struct FigurePose;

class SceneCollector {
 public:
  // ui: where sprites are found by name (may be null); camera: the main camera (null: the
  // queue has no view); seconds: game time (poses, particles); aspect: screen width / height.
  void Collect(const engine::World& world, const engine::UISystem* ui, const engine::Camera* camera,
               double seconds, float aspect, RenderQueue& out);

 private:
  struct Parts;
  void Visit(const engine::Transform& node, const glm::mat4& parentWorld, bool rendererAbove);
  glm::mat4 LimbJoint(const engine::Transform& child, float neckHeight) const;
  void AddMesh(const engine::MeshRenderer& mesh, const glm::mat4& world);
  void AddBlob(const engine::MeshRenderer& mesh, const glm::mat4& world, bool figure);
  void AddFigureBlob(const glm::mat4& world);
  glm::mat4 PoseFigure(const engine::GameObject& go, const engine::Animator& animator,
                       const engine::MeshRenderer* body, const glm::mat4& world, FigurePose& pose);
  static float NeckHeight(const engine::Transform& node);
  static constexpr float kNoNeck = -1e9f;
  void AddRig(const engine::MeshRenderer& body, const FigurePose& pose, const glm::mat4& posed);
  void AddParticles(const engine::ParticleSystem& ps, const glm::mat4& world);
  void AddLine(const engine::LineRenderer& line, const glm::mat4& world);
  void AddSprite(const engine::SpriteRenderer& sprite, const glm::mat4& world);
  void SetCamera(const engine::Camera& camera, float aspect);

  RenderQueue* out_ = nullptr;
  const engine::UISystem* ui_ = nullptr;
  std::uint64_t rootIndex_ = 0;  // of the root being walked: figures' pose phases
  double seconds_ = 0.0;
  const FigurePose* pose_ = nullptr;  // of the figure being walked, for its limbs
};

}  // namespace backend
