// Moving a capsule among solids: the motion is cut into substeps no longer than half the
// radius (so nothing thinner than that is tunnelled through at walking speeds); after each
// substep the capsule is pushed out of the deepest overlap along its contact normal, and the
// part of the remaining motion that points into that normal is dropped, which is what makes
// it slide. The ground plane y = 0 is always there.
#include "platform/engine/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShapeQueries.h"

namespace engine {

namespace {
constexpr int kMaxSubsteps = 32;
constexpr int kMaxPushes = 4;         // per substep
constexpr float kSkin = 0.001f;       // metres kept between the capsule and a solid it touched
constexpr float kPlaneSlack = 1e-6f;  // metres below the ground plane that still count as on it

WorldShape Shifted(const WorldShape& s, Vector3 by) {
  return WorldShape::Round(s.a + by, s.b + by, s.radius);
}
}  // namespace

void CharacterController::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

LocalShape CharacterController::Local() const {
  return {LocalShape::Kind::UprightCapsule, center_, {radius_, height_, 0.0f}};
}

void CharacterController::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("collisionMask", collisionMask_);
  if (v.Reading()) ShapeChanged();
}

bool CharacterController::SimpleMove(Vector3 velocity) {
  float dt = Time::DeltaTime();
  if (dt <= 0.0f) return grounded_;
  fallSpeed_ += kGravity * dt;
  Vector3 before = transform().Position();
  Move({velocity.x * dt, fallSpeed_ * dt, velocity.z * dt});
  if (grounded_) fallSpeed_ = 0.0f;
  velocity_ = (transform().Position() - before) / dt;
  return grounded_;
}

void CharacterController::Move(Vector3 motion) {
  PhysicsWorld* physics = RegisteredWorld();
  if (!physics) return;  // disabled or inactive: a controller out of the world stays put
  Transform& t = transform();
  const Vector3 start = t.Position();
  const WorldShape body = ComputeWorldShape();
  GatherSolids(body, motion);

  grounded_ = false;
  float length = motion.Magnitude();
  float maxStep = std::max(body.radius * 0.5f, 0.01f);
  int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMaxSubsteps);
  Vector3 stepMotion = motion / static_cast<float>(steps);
  Vector3 offset;
  // Where it stood was clear of solids (a controller placed inside one tries to get out).
  bool clear = DeepestContact(body, offset).kind != Touch::Kind::Solid;
  for (int i = 0; i < steps; ++i) {
    Vector3 free = offset;
    offset += stepMotion;
    if (!Resolve(body, offset, stepMotion)) {
      if (clear) offset = free;  // wedged: stay at the last free spot
      break;
    }
    clear = true;
  }
  t.SetPosition(start + offset);
  physics->Resync(*this);
}

bool CharacterController::CollidesWith(const Collider& other) const {
  if (&other == this || other.transform().IsChildOf(transform())) return false;  // its own parts
  auto layer = static_cast<unsigned>(other.Layer());
  return layer < 32 && ((static_cast<unsigned>(collisionMask_) >> layer) & 1u);
}

void CharacterController::GatherSolids(const WorldShape& body, Vector3 motion) {
  Aabb from = body.Bounds();
  Aabb to = Shifted(body, motion).Bounds();
  Aabb swept{{std::fmin(from.min.x, to.min.x), std::fmin(from.min.y, to.min.y),
              std::fmin(from.min.z, to.min.z)},
             {std::fmax(from.max.x, to.max.x), std::fmax(from.max.y, to.max.y),
              std::fmax(from.max.z, to.max.z)}};
  // Pushes move the body sideways by at most about its radius.
  RegisteredWorld()->CollectSolids(swept.Grown(body.radius + kSkin), nearby_);
  std::erase_if(nearby_,
                [this](const PhysicsWorld::SolidNear& s) { return !CollidesWith(*s.collider); });
}

CharacterController::Touch CharacterController::DeepestContact(const WorldShape& body,
                                                               Vector3 offset) const {
  WorldShape here = Shifted(body, offset);
  Touch deepest;
  float bottom = std::fmin(here.a.y, here.b.y) - here.radius;
  if (bottom < -kPlaneSlack) deepest = {{Vector3::Up(), -bottom}, Touch::Kind::GroundPlane};
  for (const PhysicsWorld::SolidNear& s : nearby_) {
    ShapeContact c;
    if (!shapes::Contact(here, s.shape, c) || c.depth <= deepest.contact.depth) continue;
    deepest = {c, Touch::Kind::Solid};
  }
  return deepest;
}

bool CharacterController::Resolve(const WorldShape& body, Vector3& offset, Vector3& stepMotion) {
  for (int push = 0; push < kMaxPushes; ++push) {
    Touch touch = DeepestContact(body, offset);
    if (touch.kind == Touch::Kind::None) return true;
    const ShapeContact& c = touch.contact;
    // Feet meet the ground plane exactly; solids keep a hair of room.
    offset += c.normal * (c.depth + (touch.kind == Touch::Kind::Solid ? kSkin : 0.0f));
    if (c.normal.y > kGroundNormalY) grounded_ = true;
    float into = Vector3::Dot(stepMotion, c.normal);
    if (into < 0.0f) stepMotion -= c.normal * into;
  }
  return DeepestContact(body, offset).kind == Touch::Kind::None;
}

void CharacterController::CheckFields(std::vector<std::string>& problems) const {
  CheckNotNegative(problems, "radius", radius_);
  CheckNotNegative(problems, "height", height_);
}

}  // namespace engine
