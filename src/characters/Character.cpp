/*
 * Supplies what the figures share: setup from a pooled object, state changes, joystick movement,
 * slot counting and the step along a route. Init must run first, since it finds the controller,
 * animator and carrying point the other methods use. State requests go through ToggleState to the
 * virtual IdleState and RunState, which switch the animation and record the new state.
 * ReturnToPool ends the figure's life and gives its object back.
 */
#include "characters/Character.h"

#include "characters/FigureMemory.h"
#include "core/AssetsPool.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

void* Character::operator new(std::size_t size) { return FigureMemory::Take(size); }

// The destructor is virtual, so size is that of the derived figure, matching what operator new
// asked for.
void Character::operator delete(void* block, std::size_t size) noexcept {
  FigureMemory::Give(block, size);
}

void Character::Init(const CharacterData& characterData, int newId, int newType) {
  id = newId;
  type = newType;
  isPlay = false;
  isMove = true;
  // A copy, so counting slots on this figure changes no other figure's numbers.
  m_CharacterData = characterData;
  m_CharacterController = gameObject().GetComponent<engine::CharacterController>();
  m_Animator = gameObject().GetComponent<engine::Animator>();
  m_CorpsePos = transform().Find("CorpsePos");
}

void Character::ToggleState(CharacterState state) {
  if (state == m_State) return;
  switch (state) {
    case CharacterState::RUN: RunState(); break;
    case CharacterState::IDLE: IdleState(); break;
    default: break;  // states of other kinds of figure
  }
}

void Character::IdleState() {
  SetAnimatorBool("Run", false);
  m_State = CharacterState::IDLE;
}

void Character::RunState() {
  SetAnimatorBool("Run", true);
  m_State = CharacterState::RUN;
}

// The stick's direction is not used here; OnRotate has to turn the figure for the walk to follow
// the stick.
void Character::OnMoving(engine::Vector2 /*direction*/) {
  if (!isMove) return;
  ToggleState(CharacterState::RUN);
  if (m_CharacterController)
    m_CharacterController->SimpleMove(transform().Forward() * m_CharacterData.moveSpeed);
}

void Character::OnRotate(float angle) {
  if (!isMove) return;
  // With the offset of 133, a stick angle of 90 gives a yaw of 223 degrees.
  transform().SetRotation(engine::Quaternion::Euler(0.0f, offset + angle, 0.0f));
}

void Character::OnMoveEnd() {
  if (!isMove) return;
  ToggleState(CharacterState::IDLE);
}

// Nothing here stops the count at zero or at a maximum, so each call needs its matching
// UninstallProps.
void Character::EquipmentProps() { m_CharacterData.loadNum -= 1; }

void Character::UninstallProps() { m_CharacterData.loadNum += 1; }

float Character::PathStep(engine::Vector3 nextPoint, float rotSpeed) {
  // Measured from the place reached after the step, not from where the step began.
  return engine::Vector3::Distance(TurnAndWalk(nextPoint, rotSpeed), nextPoint);
}

engine::Vector3 Character::TurnAndWalk(engine::Vector3 nextPoint, float rotSpeed) {
  engine::Transform& t = transform();
  const float dt = engine::Time::DeltaTime();
  const float speed = m_CharacterData.moveSpeed;
  const engine::Transform::WorldPose& pose = t.Pose();  // position and rotation in one walk
  const engine::Vector3 position = pose.position;

  // Turn by at most rotSpeed x speed x dt degrees, as a fraction of the angle still to go.
  const engine::Quaternion current = pose.rotation;
  // The height difference is kept, so a point higher or lower than the figure also tilts it and
  // its walk.
  const engine::Quaternion facing = engine::Quaternion::LookRotation(nextPoint - position);
  // With rotSpeed 300, speed 2 and a frame of 0.02 s the turn is at most 12 degrees and the walk
  // 0.04 units. Both grow with speed, so the tightest curve is the same at any speed.
  const engine::Quaternion turned =
      engine::Quaternion::RotateTowards(current, facing, rotSpeed * speed * dt);
  const engine::Vector3 walked = position + turned * engine::Vector3::Forward() * (speed * dt);
  t.SetPositionAndRotation(walked, turned);
  return walked;
}

void Character::SetAnimatorBool(std::string_view name, bool value) {
  if (m_Animator) m_Animator->SetBool(name, value);
}

int Character::LayerAhead(const engine::Transform* rayPos, float distance) const {
  const engine::Transform& ray = rayPos ? *rayPos : transform();
  const engine::Transform::WorldPose& pose = ray.Pose();  // origin and facing in one walk
  engine::RaycastHit hit;
  if (!engine::Engine::Current().Physics().Raycast(
          pose.position, pose.rotation * engine::Vector3::Forward(), distance, ~0, hit))
    return -1;
  if (!hit.gameObject) return -1;
  const engine::Transform* self = &transform();
  // Climbs from the object hit to its root, so child shapes and goods parented under the figure
  // count as its own.
  for (const engine::Transform* t = &hit.gameObject->transform(); t; t = t->Parent())
    if (t == self) return -1;
  return hit.layer;
}

void Character::ReturnToPool() {
  // Fetched before DestroyComponent, since no member may be used after it; the object's name then
  // tells the pool where it belongs.
  engine::GameObject& object = gameObject();
  object.DestroyComponent(*this);
  AssetsPool::Instance().Recovery(object.Name(), object);
}
