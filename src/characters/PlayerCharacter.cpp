/*
 * Adds to the base character a digging action, a timed balance car and a hat that gives extra load
 * slots. ToggleState handles the two digging states here and passes the others to the base class.
 * EquipBalanceCar sets the car's time, MyUpdate counts it down and calls UnloadBalanceCar when it
 * has run out; isBalanceCar links these steps and also selects the running animation.
 */
#include "characters/PlayerCharacter.h"

#include <utility>

#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "core/GameManager.h"
#include "core/Tools.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "services/AudioManager.h"

void PlayerCharacter::Init(const CharacterData& characterData, int newId, int newType) {
  Character::Init(characterData, newId, newType);
  m_BalanceCar = gameObject().FindChild(kBalanceCarChild);
  m_WitchHat = gameObject().FindChild(kWitchHatChild);
  if (GameManager::Instance && GameManager::Instance->Record().isWitchHat) {
    if (m_WitchHat) m_WitchHat->SetActive(true);
    // The slots depend on the saved record alone, so they are granted even if the hat child is not
    // found.
    m_CharacterData.loadNum += kWitchHatSlots;
  }
}

void PlayerCharacter::MyUpdate() {
  // The test comes before the countdown, so the car lasts its time plus one frame.
  if (m_BalanceCarNum <= 0.0f && isBalanceCar) {
    UnloadBalanceCar();
  } else if (isBalanceCar) {
    m_BalanceCarNum -= engine::Time::DeltaTime();
  }
}

// --- states ----------------------------------------------------------------------------------

void PlayerCharacter::ToggleState(CharacterState state) {
  if (state == m_State) return;
  switch (state) {
    case CharacterState::DIG: DigState(); break;
    case CharacterState::ENDDIG: EndDigState(); break;
    default: Character::ToggleState(state); break;
  }
}

void PlayerCharacter::IdleState() {
  SetAnimatorBool("PlayerRun", false);
  m_State = CharacterState::IDLE;
}

void PlayerCharacter::RunState() {
  // On the balance car the figure stands still on it.
  SetAnimatorBool("PlayerRun", !isBalanceCar);
  m_State = CharacterState::RUN;
}

void PlayerCharacter::DigState() {
  SetAnimatorBool("Dig", true);
  m_State = CharacterState::DIG;
  if (AudioManager* audio = AudioManager::Instance) {
    audio->StopMultipleSound("Run");
    audio->PlayMultipleSound("Dig");
  }
}

void PlayerCharacter::EndDigState() {
  SetAnimatorBool("Dig", false);
  // ENDDIG is never stored in m_State: coming from DIG, the state is still DIG here, so this
  // nested switch passes the same-state test and ends in IDLE.
  ToggleState(CharacterState::IDLE);
  if (AudioManager* audio = AudioManager::Instance) audio->StopMultipleSound("Dig");
}

void PlayerCharacter::PlayerDig(std::function<void()> callback) {
  isMove = false;
  isPlay = true;
  ToggleState(CharacterState::DIG);
  Tools::SetTiming(kDigSeconds, [this, callback = std::move(callback)] {
    ToggleState(CharacterState::ENDDIG);
    // Runs before the two flags are restored, so the callback still sees isPlay true and isMove
    // false, and whatever it sets them to is overwritten right after.
    if (callback) callback();
    isMove = true;
    isPlay = false;
  });
}

// --- leaving ---------------------------------------------------------------------------------

void PlayerCharacter::CharacterDie() {
  if (CharacterManager* manager = CharacterManager::Instance)
    manager->CharacterDictionary.Remove(id);
  m_CharacterData = CharacterData{};
  ReturnToPool();
}

// --- balance car -----------------------------------------------------------------------------

void PlayerCharacter::EquipBalanceCar() {
  SetRigidCamera(true);
  // Taking a car while already riding only restarts the time; lowering the centre and boosting the
  // speed a second time would add up, while unloading divides the speed just once.
  if (!isBalanceCar) {
    if (m_CharacterController)
      SetControllerCentre(m_CharacterController->Center() -
                          engine::Vector3{0.0f, kBalanceCarLowering, 0.0f});
    m_CharacterData.moveSpeed *= kBalanceCarBoost;
  }
  m_BalanceCarNum = kBalanceCarSeconds;
  isBalanceCar = true;
  if (m_BalanceCar) m_BalanceCar->SetActive(true);
}

void PlayerCharacter::UnloadBalanceCar() {
  SetRigidCamera(false);
  SetControllerCentre(kStandingCentre);
  m_CharacterData.moveSpeed /= kBalanceCarBoost;
  m_BalanceCarNum = 0.0f;
  // Cleared before the switch to IDLE below, so the next RunState turns PlayerRun on again.
  isBalanceCar = false;
  if (m_BalanceCar) m_BalanceCar->SetActive(false);
  // A stick still held switches back to RUN at its next step, now running on foot.
  ToggleState(CharacterState::IDLE);
}

void PlayerCharacter::SetRigidCamera(bool rigid) {
  if (CameraWork* camera = gameObject().GetComponent<CameraWork>()) camera->isThis = rigid;
}

void PlayerCharacter::SetControllerCentre(engine::Vector3 centre) {
  if (m_CharacterController) m_CharacterController->SetCenter(centre);
}
