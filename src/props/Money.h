#pragma once
// A money pile, worth 10. Piles of a plot (grave set) are collected all together when the
// player touches any one of them; a loose pile (isLogo, the tutorial's) flies to the player
// on its own. A pile in flight is no longer loose, and pays when it lands.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

class GravePit;

class Money : public engine::Behaviour {
 public:
  static constexpr float kFlightSeconds = 0.3f;  // the arc to the player
  static constexpr float kValue = 10.0f;
  static constexpr float kHoverHeight = 2.0f;  // NewFlyToTheTarget ends this far above its end

  bool isLogo = false;        // loose: flies to the player by itself on contact
  GravePit* grave = nullptr;  // the plot that owns the pile, or none

  void Init(GravePit* gravePit) { grave = gravePit; }
  // Flies to endPos along the arc and pays 10 on arrival.
  void MyFlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos);
  // Taken up by the player: from now until it lands the pile's 10 are in flight to the
  // wallet (Wallet::Send) and count as the player's in every save. Once per pile.
  void Owe();
  // The same arc, for show only (the coins an unlock pad swallows).
  void FlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos);
  // Arc to 2 m above endPos in 0.3 s.
  void NewFlyToTheTarget(engine::Vector3 startPos, engine::Vector3 endPos);
  // Becomes a HUD coin worth 10 where the pile is on screen, and goes back to the pool.
  void RefreshMoney();
  bool Flying() const { return flying_; }
  // Not loose, no plot, back to the pool.
  void MyReset();

 protected:
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // The arc-path tween from startPos to endPos; the pile is put on the arc's start.
  engine::Tween Fly(engine::Vector3 startPos, engine::Vector3 endPos);

  bool flying_ = false;
  bool owed_ = false;
};
