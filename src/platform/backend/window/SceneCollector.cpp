/*
 * Flattens the tree of transforms into the draw lists of one frame. Collect empties the queue and
 * sets the camera before it walks, since line bands turn toward the camera position held there.
 * Visit then goes down from each root, multiplying matrices on the way, and hands the enabled
 * components of each shown object to the Add methods. These write through out_, which is set only
 * while Collect runs, and pose_ carries the pose of the nearest figure above down to its limbs.
 */
#include "platform/backend/window/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backend/window/FigurePose.h"
#include "platform/backend/window/RenderMath.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/UIText.h"
#include "platform/engine/World.h"

namespace backend {

namespace {

constexpr float kMaxBlobRadius = 4.0f;      // metres; bigger things cast none
constexpr float kBlobFadeHeight = 3.0f;     // metres above the ground where a blob vanishes
constexpr float kBlobLift = 0.02f;          // metres above the ground
constexpr float kFigureBlobRadius = 0.65f;  // metres, under a figure made of limbs

// The cast is right only while both enumerations number the shared shapes alike, so a new
// primitive needs the same place in each.
MeshKind KindOf(engine::PrimitiveMesh m) { return static_cast<MeshKind>(static_cast<int>(m)); }

}  // namespace

// The drawable components of one object, found in one look at its list.
struct SceneCollector::Parts {
  // Borrowed pointers into the object's own component list, null where no enabled component of
  // that kind was found.
  const engine::MeshRenderer* mesh = nullptr;
  const engine::Animator* animator = nullptr;
  const engine::ParticleSystem* particles = nullptr;
  const engine::LineRenderer* line = nullptr;
  const engine::SpriteRenderer* sprite = nullptr;
  const engine::UIText* text = nullptr;
  bool canvas = false;

  static Parts Of(const engine::GameObject& go) {
    Parts p;
    for (const auto& c : go.Components()) {
      const engine::Component* raw = c.get();
      // A disabled component counts as absent, so a disabled Canvas does not stop the walk below
      // it. Of two enabled components of one kind the later wins.
      if (!raw->Enabled()) continue;
      if (auto* m = dynamic_cast<const engine::MeshRenderer*>(raw))
        p.mesh = m;
      else if (auto* a = dynamic_cast<const engine::Animator*>(raw))
        p.animator = a;
      else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(raw))
        p.particles = ps;
      else if (auto* l = dynamic_cast<const engine::LineRenderer*>(raw))
        p.line = l;
      else if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(raw))
        p.sprite = s;
      else if (auto* t = dynamic_cast<const engine::UIText*>(raw))
        p.text = t;
      else if (dynamic_cast<const engine::Canvas*>(raw))
        p.canvas = true;
    }
    return p;
  }
};

void SceneCollector::Collect(const engine::World& world, const engine::UISystem* ui,
                             const engine::Camera* camera, double seconds, float aspect,
                             RenderQueue& out) {
  out.Clear();
  out_ = &out;
  ui_ = ui;
  seconds_ = seconds;
  rootIndex_ = 0;
  // Without a camera the view keeps its defaults, with present false and the position at the
  // origin, and the walk still fills the lists.
  if (camera) SetCamera(*camera, aspect);
  for (const auto& object : world.Objects()) {
    const engine::Transform& t = object->transform();
    if (t.Parent() == nullptr) Visit(t, glm::mat4(1.0f), false);
    // Counts every entry of the list, roots or not. PoseFigure hashes the number into a phase, so
    // figures under different roots move out of step, while figures under one root share a phase.
    ++rootIndex_;
  }
  out_ = nullptr;
}

void SceneCollector::SetCamera(const engine::Camera& camera, float aspect) {
  const engine::Transform& t = camera.transform();
  // The glm constructor takes w first.
  engine::Quaternion q = t.Rotation();
  glm::mat4 rotation = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), ToGlm(t.Position())) * rotation;
  CameraView& view = out_->camera;
  view.present = true;
  // The placement takes camera space to the world, and the view needs the opposite direction,
  // hence the inverse.
  view.view = glm::inverse(placement);
  // Left-handed, +z into the screen, depth -1..1: the same projection as Camera's own.
  view.projection = glm::perspectiveLH_NO(camera.fieldOfView * kDegrees, aspect,
                                          camera.nearClipPlane, camera.farClipPlane);
  view.position = ToGlm(t.Position());
  // The columns of a rotation matrix are the turned x, y and z axes, already of unit length
  // because no scale went into it.
  view.right = glm::vec3(rotation[0]);
  view.up = glm::vec3(rotation[1]);
  view.forward = glm::vec3(rotation[2]);
}

// Draws a node and then its children. rendererAbove says that an ancestor has a mesh or is a
// figure, which keeps everything it carries from casting a blob.
void SceneCollector::Visit(const engine::Transform& node, const glm::mat4& parentWorld,
                           bool rendererAbove) {
  const engine::GameObject& go = node.gameObject();
  // Returning here leaves out the whole subtree, not just this object.
  if (!go.ActiveSelf() || go.DestroyPending()) return;
  Parts parts = Parts::Of(go);
  if (parts.canvas) return;  // the interface draws its own trees

  glm::mat4 world = parentWorld * LocalMatrix(node);
  // pose_ will point at the local pose below, so the outer pointer has to be put back before this
  // call returns. The early returns above come before pose_ changes and need no such step.
  const FigurePose* outerPose = pose_;
  FigurePose pose;
  const bool figure = parts.animator != nullptr;
  if (figure) {
    // From here on world includes the bob and lean, so the mesh, the blob, the effects and all
    // children follow the body.
    world = PoseFigure(go, *parts.animator, parts.mesh, world, pose);
    pose_ = &pose;
  }

  if (parts.mesh) AddMesh(*parts.mesh, world);
  // One blob per figure or free-standing prop; nothing a figure or a prop holds casts its own.
  if (!rendererAbove && parts.mesh)
    AddBlob(*parts.mesh, world, figure);
  else if (!rendererAbove && figure)
    AddFigureBlob(world);
  if (parts.particles) AddParticles(*parts.particles, world);
  if (parts.line) AddLine(*parts.line, world);
  if (parts.sprite) AddSprite(*parts.sprite, world);
  if (parts.text) out_->labels.push_back({parts.text, glm::vec3(world[3])});

  const bool below = rendererAbove || parts.mesh != nullptr || figure;
  // The neck is looked up anew for each node, because its height is measured in the frame of that
  // node's children.
  const float neck = pose_ ? NeckHeight(node) : kNoNeck;
  for (const engine::Transform* child : node.Children()) {
    // The joint's turn stands between the parent's matrix and the child's local one, since
    // LimbJoint works in the parent's frame.
    if (pose_)
      Visit(*child, world * LimbJoint(*child, neck), below);
    else
      Visit(*child, world, below);
  }
  pose_ = outerPose;
}

void SceneCollector::AddMesh(const engine::MeshRenderer& mesh, const glm::mat4& world) {
  glm::vec3 size = ToGlm(mesh.size);
  glm::mat4 at = glm::translate(world, ToGlm(mesh.offset));
  glm::vec4 color = ToGlm(mesh.GetColor());
  engine::PrimitiveMesh kind = mesh.Mesh();
  // A size of 0 in y would make the matrix singular, so a plane's thickness is replaced by 1.
  if (kind == engine::PrimitiveMesh::Plane) size.y = 1.0f;
  if (kind != engine::PrimitiveMesh::Capsule) {
    out_->Of(KindOf(kind), color.a).push_back({glm::scale(at, size), color});
    return;
  }
  // A capsule keeps round ends whatever its height: a cylinder between two domes.
  float radius = 0.5f * std::min(size.x, size.z);
  // Size (1, 2, 1) gives radius 0.5 and a straight part 1 tall, with the domes set at y -0.5 and
  // 0.5.
  float straight = std::max(size.y - 2.0f * radius, 0.0f);
  if (straight > 0.0f)
    out_->Of(MeshKind::Cylinder, color.a)
        .push_back({glm::scale(at, {size.x, straight, size.z}), color});
  // A capsule lower than it is wide has no straight part, and its domes are flattened instead:
  // size (1, 0.6, 1) gives a cap height of 0.6 rather than 1.
  float capHeight = std::min(2.0f * radius, size.y);
  for (float side : {-1.0f, 1.0f}) {
    glm::mat4 cap = glm::translate(at, {0.0f, side * straight * 0.5f, 0.0f});
    // The lower dome is the upper one turned over (scaled by -1 in y and z: still a rotation).
    out_->Of(MeshKind::Dome, color.a)
        .push_back({glm::scale(cap, {size.x, side * capHeight, side * size.z}), color});
  }
}

void SceneCollector::AddBlob(const engine::MeshRenderer& mesh, const glm::mat4& world,
                             bool figure) {
  if (mesh.Mesh() == engine::PrimitiveMesh::Plane) return;
  glm::mat4 at = glm::translate(world, ToGlm(mesh.offset));
  glm::vec3 center(at[3]);
  // The length of a matrix column is the scale along that axis, so the half sizes come out in
  // world units however the object is turned.
  float halfX = glm::length(glm::vec3(at[0])) * mesh.size.x * 0.5f;
  float halfY = glm::length(glm::vec3(at[1])) * mesh.size.y * 0.5f;
  float halfZ = glm::length(glm::vec3(at[2])) * mesh.size.z * 0.5f;
  float radius = std::max(halfX, halfZ) * (figure ? 1.3f : 1.15f);
  if (radius > kMaxBlobRadius || radius <= 0.0f) return;
  // Measured from the underside of the mesh to the ground at y = 0. An underside 1.5 m up gives
  // strength 0.5 * (1 - 1.5 / 3) = 0.25, and from 3 m up no blob is added.
  float height = std::max(center.y - halfY, 0.0f);
  float strength = 0.5f * std::clamp(1.0f - height / kBlobFadeHeight, 0.0f, 1.0f);
  if (strength <= 0.0f) return;
  out_->blobs.push_back({{center.x, kBlobLift, center.z}, radius, strength});
}

// A figure made of limbs: a blob of its own size at its feet.
void SceneCollector::AddFigureBlob(const glm::mat4& world) {
  glm::vec3 feet(world[3]);
  float strength = 0.5f * std::clamp(1.0f - std::max(feet.y, 0.0f) / kBlobFadeHeight, 0.0f, 1.0f);
  if (strength > 0.0f)
    out_->blobs.push_back({{feet.x, kBlobLift, feet.z}, kFigureBlobRadius, strength});
}

void SceneCollector::AddSprite(const engine::SpriteRenderer& sprite, const glm::mat4& world) {
  constexpr std::string_view kFill = "_FillAmount";
  GroundSprite s;
  // The quad lies in x-z, so the sprite's second size scales z.
  s.model = glm::scale(world, {sprite.size.x, 1.0f, sprite.size.y});
  s.color = ToGlm(sprite.GetColor());
  s.hasFill = sprite.material.HasFloat(kFill);
  // A material without the fill property draws the sprite whole.
  s.fill = s.hasFill ? std::clamp(sprite.material.GetFloat(kFill), 0.0f, 1.0f) : 1.0f;
  // The condition covers both tests: an empty name or a missing interface system gives nullptr.
  s.sprite = sprite.sprite.empty() || !ui_ ? nullptr : ui_->FindSprite(sprite.sprite);
  out_->sprites.push_back(s);
}

}  // namespace backend
