// The figures' part of the scene walk: their pose from the animation parameters, applied to
// the limbs their template names (or to a synthetic head and arms on a one-capsule figure).
#include <algorithm>
#include <string>

#include "platform/backend/window/FigurePose.h"
#include "platform/backend/window/RenderMath.h"
#include "platform/backend/window/SceneCollector.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace backend {

namespace {

constexpr glm::vec4 kSkin{0.95f, 0.79f, 0.65f, 1.0f};
constexpr float kInFront = 0.25f;  // metres: a carry anchor this far forward holds in front

// What hangs on the figure's carry anchor: above the head (a stack) or in front (a corpse).
struct Load {
  bool overhead = false;
  bool inFront = false;
};

Load LoadOf(const engine::GameObject& figure) {
  Load load;
  const engine::GameObject* anchor = figure.FindChild("CorpsePos");
  if (!anchor || !anchor->ActiveInHierarchy()) return load;
  for (const engine::Transform* child : anchor->transform().Children())
    if (child->gameObject().ActiveSelf()) {
      bool front = anchor->transform().LocalPosition().z > kInFront;
      load.overhead = !front;
      load.inFront = front;
      break;
    }
  return load;
}

const engine::MeshRenderer* MeshOf(const engine::GameObject& go) {
  for (const auto& c : go.Components())
    if (auto* m = dynamic_cast<const engine::MeshRenderer*>(c.get()); m && m->Enabled()) return m;
  return nullptr;
}

// Half the height of a limb's mesh in its parent's frame (where its joint sits above it).
float HalfHeight(const engine::Transform& limb, float fallback) {
  const engine::MeshRenderer* m = MeshOf(limb.gameObject());
  return m ? 0.5f * m->size.y * limb.LocalScale().y : fallback;
}

glm::mat4 About(glm::vec3 pivot, float pitchDegrees) {
  return glm::translate(glm::mat4(1.0f), pivot) * RotateX(pitchDegrees) *
         glm::translate(glm::mat4(1.0f), -pivot);
}

}  // namespace

glm::mat4 SceneCollector::PoseFigure(const engine::GameObject& go, const engine::Animator& animator,
                                     const engine::MeshRenderer* body, const glm::mat4& world,
                                     FigurePose& pose) {
  Load load = LoadOf(go);
  FigureActivity activity = FigureActivity::Of(animator, load.overhead, load.inFront);
  pose = FigurePose::For(activity, seconds_, 2.0f * Hash01(rootIndex_ + 1));
  glm::mat4 posed = glm::translate(world, {0.0f, pose.bob, 0.0f}) * RotateX(pose.leanDegrees);
  if (body && body->Mesh() == engine::PrimitiveMesh::Capsule) AddRig(*body, pose, posed);
  return posed;
}

// The height of the neck below a node's child "Head" (its bottom), or kNoNeck.
float SceneCollector::NeckHeight(const engine::Transform& node) {
  for (const engine::Transform* child : node.Children())
    if (child->gameObject().Name() == "Head")
      return child->LocalPosition().y - HalfHeight(*child, 0.3f);
  return kNoNeck;
}

// The turn of a template's limb about its joint, in its parent's frame: arms at the shoulder
// (their top), legs at the hip (their top), and the head with everything above the neck.
glm::mat4 SceneCollector::LimbJoint(const engine::Transform& child, float neck) const {
  const std::string& name = child.gameObject().Name();
  const glm::vec3 at = ToGlm(child.LocalPosition());
  const bool left = name.back() == 'L';
  if (name == "ArmL" || name == "ArmR") {
    float swing = left ? pose_->armSwingDegrees : -pose_->armSwingDegrees;
    return About(at + glm::vec3(0, HalfHeight(child, 0.45f), 0), -(pose_->armPitchDegrees + swing));
  }
  if (name == "LegL" || name == "LegR") {
    float swing = left ? pose_->legSwingDegrees : -pose_->legSwingDegrees;
    return About(at + glm::vec3(0, HalfHeight(child, 0.6f), 0), swing);
  }
  if (neck != kNoNeck && pose_->headBowDegrees != 0.0f && at.y >= neck)
    return About({0.0f, neck, 0.0f}, pose_->headBowDegrees);
  return glm::mat4(1.0f);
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
  glm::mat4 headAt =
      glm::translate(posed, {centre.x, neck, centre.z}) * RotateX(pose.headBowDegrees);
  headAt = glm::translate(headAt, {0.0f, 0.5f * head, 0.06f * head});
  out_->Of(MeshKind::Sphere).push_back({glm::scale(headAt, glm::vec3(head)), kSkin});

  glm::vec4 sleeve = ToGlm(body.GetColor()) * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f);
  float thickness = 0.24f * width;
  float length = 0.36f * size.y;
  float shoulder = top - 0.72f * head;
  for (float side : {-1.0f, 1.0f}) {
    // Positive pitch about x tips the hanging arm toward -z, so forward is negative.
    float swing = side < 0.0f ? pose.armSwingDegrees : -pose.armSwingDegrees;
    glm::mat4 arm = glm::translate(
        posed, {centre.x + side * (0.5f * size.x + 0.5f * thickness), shoulder, centre.z});
    arm = arm * RotateX(-(pose.armPitchDegrees + swing));
    arm = glm::translate(arm, {0.0f, -0.5f * length, 0.0f});
    out_->Of(MeshKind::Box).push_back({glm::scale(arm, {thickness, length, thickness}), sleeve});
  }
}

}  // namespace backend
