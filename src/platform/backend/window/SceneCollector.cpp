#include "platform/backend/window/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/backend/window/FigurePose.h"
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

constexpr glm::vec4 kSkin{0.95f, 0.79f, 0.65f, 1.0f};
constexpr float kMaxBlobRadius = 4.0f;       // metres; bigger things cast none
constexpr float kBlobFadeHeight = 3.0f;      // metres above the ground where a blob vanishes
constexpr float kBlobLift = 0.02f;           // metres above the ground
constexpr int kMaxParticlesPerEffect = 48;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

glm::vec3 ToGlm(engine::Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec4 ToGlm(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

glm::mat4 LocalMatrix(const engine::Transform& t) {
  engine::Quaternion q = t.LocalRotation();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.LocalPosition()));
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, ToGlm(t.LocalScale()));
}

glm::mat4 RotateX(float degrees) {
  return glm::rotate(glm::mat4(1.0f), degrees * kDegrees, glm::vec3(1.0f, 0.0f, 0.0f));
}

// A stable per-object number in [0, 1) (pose phases, particle directions).
float Hash01(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<float>(v >> 40) / static_cast<float>(1ULL << 24);
}

MeshKind KindOf(engine::PrimitiveMesh m) { return static_cast<MeshKind>(static_cast<int>(m)); }

}  // namespace

// The drawable components of one object, found in one look at its list.
struct SceneCollector::Parts {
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
      if (!raw->Enabled()) continue;
      if (auto* m = dynamic_cast<const engine::MeshRenderer*>(raw)) p.mesh = m;
      else if (auto* a = dynamic_cast<const engine::Animator*>(raw)) p.animator = a;
      else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(raw)) p.particles = ps;
      else if (auto* l = dynamic_cast<const engine::LineRenderer*>(raw)) p.line = l;
      else if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(raw)) p.sprite = s;
      else if (auto* t = dynamic_cast<const engine::UIText*>(raw)) p.text = t;
      else if (dynamic_cast<const engine::Canvas*>(raw)) p.canvas = true;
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
  if (camera) SetCamera(*camera, aspect);
  for (const auto& object : world.Objects()) {
    const engine::Transform& t = object->transform();
    if (t.Parent() == nullptr) Visit(t, glm::mat4(1.0f), false);
    ++rootIndex_;
  }
  out_ = nullptr;
}

void SceneCollector::SetCamera(const engine::Camera& camera, float aspect) {
  const engine::Transform& t = camera.transform();
  engine::Quaternion q = t.Rotation();
  glm::mat4 rotation = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), ToGlm(t.Position())) * rotation;
  CameraView& view = out_->camera;
  view.present = true;
  view.view = glm::inverse(placement);
  // Left-handed, +z into the screen, depth -1..1: the same projection as Camera's own.
  view.projection = glm::perspectiveLH_NO(camera.fieldOfView * kDegrees, aspect,
                                          camera.nearClipPlane, camera.farClipPlane);
  view.position = ToGlm(t.Position());
  view.right = glm::vec3(rotation[0]);
  view.up = glm::vec3(rotation[1]);
  view.forward = glm::vec3(rotation[2]);
}

void SceneCollector::Visit(const engine::Transform& node, const glm::mat4& parentWorld,
                           bool rendererAbove) {
  const engine::GameObject& go = node.gameObject();
  if (!go.ActiveSelf() || go.DestroyPending()) return;
  Parts parts = Parts::Of(go);
  if (parts.canvas) return;  // the interface draws its own trees

  glm::mat4 world = parentWorld * LocalMatrix(node);
  if (headBowDegrees_ != 0.0f && go.Name() == "Head") world = world * RotateX(headBowDegrees_);
  const float savedBow = headBowDegrees_;
  const bool figure = parts.animator != nullptr;
  if (figure) world = PoseFigure(go, *parts.animator, parts.mesh, world);

  if (parts.mesh) {
    AddMesh(*parts.mesh, world);
    if (!rendererAbove) AddBlob(*parts.mesh, world, figure);
  }
  if (parts.particles) AddParticles(*parts.particles, world);
  if (parts.line) AddLine(*parts.line, world);
  if (parts.sprite) AddSprite(*parts.sprite, world);
  if (parts.text) out_->labels.push_back({parts.text, glm::vec3(world[3])});

  const bool below = rendererAbove || parts.mesh != nullptr;
  for (const engine::Transform* child : node.Children()) Visit(*child, world, below);
  headBowDegrees_ = savedBow;
}

void SceneCollector::AddMesh(const engine::MeshRenderer& mesh, const glm::mat4& world) {
  glm::vec3 size = ToGlm(mesh.size);
  glm::mat4 at = glm::translate(world, ToGlm(mesh.offset));
  glm::vec4 color = ToGlm(mesh.GetColor());
  engine::PrimitiveMesh kind = mesh.Mesh();
  if (kind == engine::PrimitiveMesh::Plane) size.y = 1.0f;
  if (kind != engine::PrimitiveMesh::Capsule) {
    out_->Of(KindOf(kind), color.a).push_back({glm::scale(at, size), color});
    return;
  }
  // A capsule keeps round ends whatever its height: a cylinder between two domes.
  float radius = 0.5f * std::min(size.x, size.z);
  float straight = std::max(size.y - 2.0f * radius, 0.0f);
  if (straight > 0.0f)
    out_->Of(MeshKind::Cylinder, color.a).push_back({glm::scale(at, {size.x, straight, size.z}), color});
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
  float halfX = glm::length(glm::vec3(at[0])) * mesh.size.x * 0.5f;
  float halfY = glm::length(glm::vec3(at[1])) * mesh.size.y * 0.5f;
  float halfZ = glm::length(glm::vec3(at[2])) * mesh.size.z * 0.5f;
  float radius = std::max(halfX, halfZ) * (figure ? 1.3f : 1.15f);
  if (radius > kMaxBlobRadius || radius <= 0.0f) return;
  float height = std::max(center.y - halfY, 0.0f);
  float strength = 0.5f * std::clamp(1.0f - height / kBlobFadeHeight, 0.0f, 1.0f);
  if (strength <= 0.0f) return;
  out_->blobs.push_back({{center.x, kBlobLift, center.z}, radius, strength});
}

namespace {

bool CarriesSomething(const engine::GameObject& figure) {
  const engine::GameObject* anchor = figure.FindChild("CorpsePos");
  if (!anchor || !anchor->ActiveInHierarchy()) return false;
  for (const engine::Transform* child : anchor->transform().Children())
    if (child->gameObject().ActiveSelf()) return true;
  return false;
}

}  // namespace

glm::mat4 SceneCollector::PoseFigure(const engine::GameObject& go, const engine::Animator& animator,
                                     const engine::MeshRenderer* body, const glm::mat4& world) {
  FigureActivity activity = FigureActivity::Of(animator, CarriesSomething(go));
  FigurePose pose = FigurePose::For(activity, seconds_, 2.0f * Hash01(rootIndex_ + 1));
  glm::mat4 posed = glm::translate(world, {0.0f, pose.bob, 0.0f}) * RotateX(pose.leanDegrees);
  headBowDegrees_ = pose.headBowDegrees;
  if (body && body->Mesh() == engine::PrimitiveMesh::Capsule && !go.FindChild("Head"))
    AddRig(*body, pose, posed);
  return posed;
}

// A head on top of the body and an arm at each shoulder, sized from the body's capsule.
void SceneCollector::AddRig(const engine::MeshRenderer& body, const FigurePose& pose,
                            const glm::mat4& posed) {
  glm::vec3 size = ToGlm(body.size);
  glm::vec3 centre = ToGlm(body.offset);
  float width = std::min(size.x, size.z);
  float top = centre.y + size.y * 0.5f;

  float head = 0.78f * width;  // diameter
  float neck = top - 0.45f * head;
  glm::mat4 headAt = glm::translate(posed, {centre.x, neck, centre.z}) * RotateX(pose.headBowDegrees);
  headAt = glm::translate(headAt, {0.0f, 0.5f * head, 0.06f * head});
  out_->Of(MeshKind::Sphere).push_back({glm::scale(headAt, glm::vec3(head)), kSkin});

  glm::vec4 sleeve = ToGlm(body.GetColor()) * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f);
  float thickness = 0.24f * width;
  float length = 0.36f * size.y;
  float shoulder = top - 0.72f * head;
  for (float side : {-1.0f, 1.0f}) {
    // Positive pitch about x tips the hanging arm toward -z, so forward is negative.
    float swing = side < 0.0f ? pose.armSwingDegrees : -pose.armSwingDegrees;
    glm::mat4 arm = glm::translate(posed, {centre.x + side * (0.5f * size.x + 0.5f * thickness),
                                           shoulder, centre.z});
    arm = arm * RotateX(-(pose.armPitchDegrees + swing));
    arm = glm::translate(arm, {0.0f, -0.5f * length, 0.0f});
    out_->Of(MeshKind::Box).push_back({glm::scale(arm, {thickness, length, thickness}), sleeve});
  }
}

// Particles of a playing effect, worked out from its settings and play time alone: particle
// n leaves at n / rate seconds in a direction of its own inside the spread cone and flies
// (with gravity) for its lifetime, so the effect needs no state of its own.
void SceneCollector::AddParticles(const engine::ParticleSystem& ps, const glm::mat4& world) {
  if (!ps.isPlaying() || ps.emissionRate <= 0.0f || ps.lifetime <= 0.0f) return;
  const double now = ps.TimeSincePlay();
  const double rate = ps.emissionRate;
  double firstBorn = std::max(0.0, now - ps.lifetime);
  long long first = static_cast<long long>(std::ceil(firstBorn * rate));
  long long last = static_cast<long long>(std::floor(now * rate));
  if (!ps.loop) last = std::min(last, static_cast<long long>(std::ceil(ps.duration * rate)) - 1);
  first = std::max(first, last - kMaxParticlesPerEffect + 1);

  glm::vec3 origin(world[3]);
  glm::vec3 axis = glm::normalize(glm::mat3(world) * ToGlm(ps.direction) + glm::vec3(1e-6f));
  glm::vec3 side = glm::normalize(glm::cross(axis, std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0)
                                                                             : glm::vec3(1, 0, 0)));
  glm::vec3 other = glm::cross(axis, side);
  float spread = std::tan(std::clamp(ps.spreadAngle, 0.0f, 89.0f) * kDegrees);
  glm::vec4 color = ToGlm(ps.color);
  for (long long n = first; n <= last; ++n) {
    float age = static_cast<float>(now - static_cast<double>(n) / rate);
    if (age < 0.0f || age >= ps.lifetime) continue;
    float turn = Hash01(static_cast<std::uint64_t>(n) * 2 + 1) * 6.2831853f;
    float reach = std::sqrt(Hash01(static_cast<std::uint64_t>(n) * 2 + 2)) * spread;
    glm::vec3 dir = glm::normalize(axis + (side * std::cos(turn) + other * std::sin(turn)) * reach);
    glm::vec3 at = origin + dir * (ps.startSpeed * age) + 0.5f * ToGlm(ps.gravity) * age * age;
    float life = age / ps.lifetime;
    glm::vec4 c = color;
    c.a *= 1.0f - life * life;
    out_->particles.push_back({at, ps.startSize * (1.0f - 0.4f * life), c});
  }
}

// A band of the line's width through its points, turned toward the camera; u counts pattern
// repeats (one per width of length) shifted by the main texture's offset.
void SceneCollector::AddLine(const engine::LineRenderer& line, const glm::mat4& world) {
  int count = line.positionCount();
  if (count < 2 || line.width <= 0.0f) return;
  glm::vec4 color = ToGlm(line.material.color);
  float offset = line.material.MainTextureOffset().x;
  float travelled = 0.0f;
  auto point = [&](int i) {
    glm::vec3 p = ToGlm(line.GetPosition(i));
    return line.useWorldSpace ? p : glm::vec3(world * glm::vec4(p, 1.0f));
  };
  glm::vec3 a = point(0);
  for (int i = 1; i < count; ++i) {
    glm::vec3 b = point(i);
    glm::vec3 along = b - a;
    float length = glm::length(along);
    if (length < 1e-5f) continue;
    glm::vec3 toCamera = out_->camera.position - (a + b) * 0.5f;
    glm::vec3 across = glm::cross(along / length, toCamera);
    if (glm::length(across) < 1e-5f) across = glm::vec3(1, 0, 0);
    across = glm::normalize(across) * (0.5f * line.width);
    float u0 = travelled / line.width + offset;
    float u1 = (travelled + length) / line.width + offset;
    LineVertex v00{a - across, {u0, 0.0f}, color}, v01{a + across, {u0, 1.0f}, color};
    LineVertex v10{b - across, {u1, 0.0f}, color}, v11{b + across, {u1, 1.0f}, color};
    for (const LineVertex& v : {v00, v10, v11, v11, v01, v00}) out_->lines.push_back(v);
    travelled += length;
    a = b;
  }
}

void SceneCollector::AddSprite(const engine::SpriteRenderer& sprite, const glm::mat4& world) {
  constexpr std::string_view kFill = "_FillAmount";
  GroundSprite s;
  s.model = glm::scale(world, {sprite.size.x, 1.0f, sprite.size.y});
  s.color = ToGlm(sprite.GetColor());
  s.hasFill = sprite.material.HasFloat(kFill);
  s.fill = s.hasFill ? std::clamp(sprite.material.GetFloat(kFill), 0.0f, 1.0f) : 1.0f;
  s.sprite = sprite.sprite.empty() || !ui_ ? nullptr : ui_->FindSprite(sprite.sprite);
  out_->sprites.push_back(s);
}

}  // namespace backend
