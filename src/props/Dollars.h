#pragma once
// A coin on the interface: it shrinks, turns upright and flies to the HUD money icon in half a
// second, then pays its amount into the wallet. The piggy bank and the task rewards pay this way.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class Dollars : public engine::Behaviour {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  // A coin from the template "Dollars" under the money icon, at the screen position of world
  // (as the main camera sees it), flying with pric; null without a wallet to fly to.
  static Dollars* Spawn(engine::Vector3 world, float pric);
  // Flies to the money icon and pays pric on arrival; landed runs just before the payment (a
  // sender that counts the coin as on its way stops counting it there).
  void Init(float pric, std::function<void()> landed = {});
  // Scale back to one, back to the pool.
  void MyReset();
};
