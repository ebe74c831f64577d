#pragma once
// The piggy bank: it saves up 2 a second by itself, to at most 240 (full after two minutes),
// and when the player walks in it pays out in HUD coins of 10 each; the part below 10 is lost.
// Its amount is not saved: it restarts from the template's value at each launch.
#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class PiggyBank : public engine::Behaviour {
 public:
  static constexpr float kMaxPric = 240.0f;
  static constexpr float kStep = 2.0f;  // money per second
  static constexpr float kCoinValue = 10.0f;
  static constexpr float kCoinSpread = 0.5f;    // seconds over which the coins set off
  static constexpr float kSoundSpread = 0.85f;  // seconds over which their sounds play

  // Scene-set (template).
  float Pric = 0.0f;                      // money saved up, 0-240
  engine::UIText* money = nullptr;        // shows "$" + Pric
  engine::GameObject* moneyBg = nullptr;  // the label's background, shown at Init
  engine::GameObject* m_Scene0 = nullptr;
  engine::GameObject* m_Scene1 = nullptr;

  // Starts saving up (the first 2 at once) and shows the scene's decoration.
  void Init();
  void AddPric();
  // Pays Pric out in coins (Pric is reset by the caller).
  void RefreshMoney();
  // "$" + the shortest decimal form of value ($2, $240).
  static std::string PriceText(float value);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
