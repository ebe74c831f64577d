#pragma once
// One tuning row of a cemetery slot, by slot id 0-13.
#include <vector>

struct CemeteryData {
  int price = 0;  // pad price; -1 = paid by watching an ad

  explicit CemeteryData(int price) : price(price) {}

  static void InitData(std::vector<CemeteryData>& list);
};
