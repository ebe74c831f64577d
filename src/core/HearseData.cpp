/*
 * Appends six hearse rows to the caller's list, leaving any rows already there.
 */
#include "core/HearseData.h"

void HearseData::InitData(std::vector<HearseData>& list) {
  const std::array<std::array<int, 3>, 6> prices{{{0, 0, 0},
                                                  {900, 1200, 1200},
                                                  {2500, 1800, 2400},
                                                  {2100, 3000, 3300},
                                                  {3000, 4800, 4800},
                                                  {4800, 7200, 7200}}};
  // Level 2 gives speed 6, loadNum 3, cargoNum 3 and prices 2500, 1800, 2400; id and distance keep
  // their defaults.
  for (int level = 0; level < 6; ++level)
    list.emplace_back(static_cast<float>(4 + level), level + 1, level + 1, prices[level]);
}
