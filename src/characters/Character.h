#pragma once
// The common base of every walking figure: identity and kind, a private tuning copy (speed and
// free carrying slots), the state machine with its animation switches, the joystick handlers
// that move the player, slot counting for hand-overs, and the path step that the route-walking
// figures share. The character manager creates figures and calls MyUpdate while the game is
// in play; props recognise figures in their trigger volumes by `type` and use the fields
// directly.
//
// A character is attached at spawn time to a pooled object made from a character template,
// which supplies the movement controller, the animation parameters and the child "CorpsePos".
#include <cstddef>
#include <string_view>

#include "characters/CharacterState.h"
#include "core/CharacterData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

class Character : public engine::Behaviour {
 public:
  // The kinds of figure, as `type` holds them.
  static constexpr int kPlayer = 0;
  static constexpr int kPathWalker = 1;  // hearse porter, mourner, urn family
  static constexpr int kUrnCarrier = 2;
  static constexpr int kStaff = 3;

  // Found on the figure's own object at Init; empty when the template lacks them.
  engine::CharacterController* m_CharacterController = nullptr;  // used by joystick movement only
  engine::Animator* m_Animator = nullptr;
  int id = 0;           // player 0, porters 1, 2 ..., staff their list index (see CharacterManager)
  bool isMove = false;  // the figure may move; the joystick handlers do nothing while false
  int type = kPlayer;   // kind of figure, read by every trigger volume
  bool isPlay = false;  // busy (the player digging; the urn carrier's reservation)
  float offset =
      133.0f;  // degrees of yaw added to the stick angle: stick up walks away from the camera
  CharacterData
      m_CharacterData;  // this figure's own row: moveSpeed (units/s), loadNum (FREE slots)
  engine::Transform* m_CorpsePos = nullptr;  // child "CorpsePos": carried goods are parented here
  CharacterState m_State = CharacterState::IDLE;

  // Figures are made and destroyed with every spawn; their memory is reused (FigureMemory).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // Per-frame step, called by the character manager while the game is in play.
  virtual void MyUpdate() {}
  // Event-bus subscriptions; empty here.
  virtual void AddEvent() {}
  virtual void RemoveEvent() {}
  // Stores identity, kind and tuning copy, frees the figure to move and finds its parts.
  virtual void Init(const CharacterData& characterData, int id, int type);

  // The only way states change: re-requesting the current state does nothing at all.
  virtual void ToggleState(CharacterState state);
  virtual void IdleState();
  virtual void RunState();

  // Joystick handlers (the main game panel forwards the floating joystick to the player).
  virtual void OnMoveStart() {}
  // Walks along the current facing at full moveSpeed, however far the stick is pushed.
  virtual void OnMoving(engine::Vector2 direction);
  // Faces yaw offset + angle (angle in degrees clockwise from stick-up).
  virtual void OnRotate(float angle);
  virtual void OnMoveEnd();

  // Leaves the world; empty here.
  virtual void CharacterDie() {}
  // One carrying slot taken (called by the giver before it hands an item over) / freed
  // (called by the receiver as it takes one).
  virtual void EquipmentProps();
  virtual void UninstallProps();

  // The path step of the route-walking figures: turn toward nextPoint by at most
  // rotSpeed x moveSpeed x frame time degrees, then walk moveSpeed x frame time along the new
  // facing. Returns the 3-D distance left to nextPoint (their `nowDistance`).
  float PathStep(engine::Vector3 nextPoint, float rotSpeed);
  // The turn and the walk alone (urn families measure before they move); returns the new
  // world position.
  engine::Vector3 TurnAndWalk(engine::Vector3 nextPoint, float rotSpeed);

 protected:
  // Animation switches that tolerate a figure without an animation controller.
  void SetAnimatorBool(std::string_view name, bool value);
  // The layer of what a ray from rayPos (or the figure) along its facing meets within
  // distance, the figure's own shapes not counting; -1 when it meets nothing.
  int LayerAhead(const engine::Transform* rayPos, float distance) const;
  // Destroys this behaviour and hands the object back to the pool under its name.
  void ReturnToPool();
};
