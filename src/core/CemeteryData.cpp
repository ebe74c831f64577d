/*
 * Appends one price per slot; position equals slot id if the list starts empty.
 */
#include "core/CemeteryData.h"

void CemeteryData::InitData(std::vector<CemeteryData>& list) {
  for (int price : {100, 100, -1, 300, 500, 500, -1, 1200, -1, 1500, -1, 2000, -1, 2500})
    list.emplace_back(price);
}
