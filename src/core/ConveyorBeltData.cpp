/*
 * Appends the belts in id order, so the ad-paid one is id 2.
 */
#include "core/ConveyorBeltData.h"

void ConveyorBeltData::InitData(std::vector<ConveyorBeltData>& list) {
  list.emplace_back(3.0f, 100);
  list.emplace_back(3.0f, 500);
  list.emplace_back(3.0f, -1);
  list.emplace_back(3.0f, 1000);
}
