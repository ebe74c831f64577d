#pragma once
// A coin on the interface: it shrinks, turns upright and flies to the HUD money icon in half a
// second, then pays its amount into the wallet. The piggy bank and the task rewards pay this
// way. The amount is in flight to the wallet from the moment its sender sent it
// (Wallet::Send) until the coin lands, so a save meanwhile counts it.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class Dollars : public engine::Behaviour {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  // A coin from the template "Dollars" under the money icon, at the screen position of world
  // (as the main camera sees it), carrying amount, which its sender has sent. Without a money
  // icon to fly to (or a coin to fly) the amount reaches the wallet at once and this is null.
  static Dollars* Spawn(engine::Vector3 world, float amount);
  // Flies to the money icon and hands amount to the wallet on arrival.
  void Init(float amount);
  // Scale back to one, back to the pool.
  void MyReset();
};
