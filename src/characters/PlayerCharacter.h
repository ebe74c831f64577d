#pragma once
// The figure the user steers with the floating joystick. It walks with the base joystick
// handlers, carries a stack of coffins above its head (taken from belt piles, handed to grave
// pits and incinerators), digs for 2 s when a cemetery is bought, and wears two boosts: the
// balance car (+30 % speed for 180 s, from a rewarded ad) and the witch hat (+2 slots, saved).
// It also drives two steps of the first game's tutorial. Created once by the character
// manager with id 0 and type 0; its object also carries the camera follow (CameraWork).
#include <functional>
#include <vector>

#include "characters/Character.h"

class Coffin;
namespace engine {
class GameObject;
}

class PlayerCharacter : public Character {
 public:
  static constexpr float kBalanceCarSeconds = 180.0f;  // length of one balance-car reward
  static constexpr float kBalanceCarBoost = 1.3f;      // speed factor while on the car
  static constexpr float kBalanceCarLowering = 0.2f;   // metres the controller centre drops on it
  static constexpr float kDigSeconds = 2.0f;           // length of one dig
  static constexpr float kStackStep = 0.5f;            // metres between coffins of the stack
  static constexpr int kCoffinArcHeight = 1;           // metres, the arc of a coffin onto the stack
  static constexpr int kWitchHatSlots = 2;             // slots the witch hat adds
  // The movement controller's centre on foot (local metres).
  static constexpr engine::Vector3 kStandingCentre{0.0f, 1.35f, 0.0f};
  static constexpr const char* kBalanceCarChild = "phc2";
  static constexpr const char* kWitchHatChild =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/"
      "mixamorig:Head/mixamorig:HeadTop_End/P_PROP_witchhat";

  bool isBalanceCar = false;                   // the balance car is on
  engine::GameObject* m_BalanceCar = nullptr;  // child "phc2", shown only while the car is on
  float m_BalanceCarNum = 0.0f;                // seconds of balance car left
  engine::GameObject* m_WitchHat = nullptr;    // the hat model (kWitchHatChild)
  std::vector<Coffin*> CoffinStack;            // coffins carried; back() is the top
  int carryNum = 0;                            // items handed over since creation (not saved)

  void Init(const CharacterData& characterData, int id, int type) override;
  // Balance-car timer, each frame while the game is in play.
  void MyUpdate() override;
  void ToggleState(CharacterState state) override;
  void IdleState() override;
  void RunState() override;
  // Frees one slot as a grave pit or incinerator takes a coffin (after popping CoffinStack).
  void UninstallProps() override;
  void CharacterDie() override;

  // Receives the i-th coffin of a pick-up from a belt pile, which has already popped it,
  // stopped its tweens, reset its rotation and called EquipmentProps; time = i x 0.1 s.
  void AddCoffin(Coffin* coffin, float time);
  // Digs for 2 s with the joystick locked, then runs callback and frees the player.
  void PlayerDig(std::function<void()> callback);
  // Starts the balance car, or restarts its 180 s if it is already on.
  void EquipBalanceCar();
  void UnloadBalanceCar();

  // Where the n-th coffin of the stack (n from 1) lands, in world space, as the anchor stands now.
  engine::Vector3 StackSlot(int n) const;

 private:
  void DigState();
  void EndDigState();
  void SetRigidCamera(bool rigid);
  void SetControllerCentre(engine::Vector3 centre);
  // The coffin's flight from the pile onto the stack, landing on the anchor's column.
  void FlyOntoStack(Coffin& coffin, engine::Vector3 endPos, float time);
  void Landed(Coffin& coffin);
  // First-game tutorial hooks around a pick-up and a hand-over.
  void GuideOnPickUp();
  void EndTutorialOnHandOver();
  static bool FirstGameOfSceneOne();
  // The tutorial's guide lines (GameManager draws, turns and returns them).
  void DrawGuideToFirstCemetery();  // GameManager::NewbieGuideTew()
  void TurnGuideLines();            // LineEffet::LineEffetTurn() on every line
  void ReturnGuideLines();          // LineEffet::MyReset() on every line
};
