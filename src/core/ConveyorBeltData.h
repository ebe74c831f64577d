#pragma once
// One tuning row of a conveyor belt, by belt id 0-3.
#include <vector>

struct ConveyorBeltData {
  float movingTime = 0.0f;  // seconds a corpse takes along the belt
  int price = 0;            // pad price; -1 = the pad is paid by watching an ad

  ConveyorBeltData(float movingTime, int price) : movingTime(movingTime), price(price) {}

  static void InitData(std::vector<ConveyorBeltData>& list);
};
