/*
 * Checks that a record's numbers are finite or within range, changing none of them. Check takes
 * the office time, the money piles, the prices and the task count in turn and stops at the first
 * failure, so error describes that one only. Within and Finite write the messages, and the other
 * helpers pass them up unchanged. On success error is left as it was.
 */
#include "core/RecordBounds.h"

#include <cmath>

#include "core/GameData.h"

namespace {

// Both ends are allowed. A key of 14 against 0 to 13 gives "MoneyDic key is 14, outside 0 to 13".
bool Within(const std::string& what, long long value, long long low, long long high,
            std::string& error) {
  if (value >= low && value <= high) return true;
  error = what + " is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
          std::to_string(high);
  return false;
}

// Refuses NaN as well as both infinities; NaN compares false with everything, so it would spoil
// later comparisons.
bool Finite(const std::string& what, float value, std::string& error) {
  if (std::isfinite(value)) return true;
  error = what + " is not a finite number";
  return false;
}

template <class Map>
bool KeysWithin(const std::string& what, const Map& map, int high, std::string& error) {
  for (const auto& [key, paid] : map) {
    if (!Within(what + " key", key, 0, high, error)) return false;
    if (!Finite(what + "." + std::to_string(key) + ".price", paid.price, error)) return false;
  }
  return true;
}

bool PilesWithin(const GameData& r, std::string& error) {
  for (const auto& [key, piles] : r.MoneyDic) {
    // The urn key is excused from the cemetery range, but its pile count is still limited below.
    if (key != GameData::kUrnMoneyKey &&
        !Within("MoneyDic key", key, 0, GameData::kCemeteryCount - 1, error))
      return false;
    if (!Within("MoneyDic." + std::to_string(key), piles, 0, RecordBounds::kMaxPiles, error))
      return false;
  }
  return true;
}

bool PadsWithin(const GameData& r, std::string& error) {
  if (!Finite("currencyData.gold", r.currencyData.gold, error)) return false;
  // Pointers avoid copying the two prices; a price that is not set passes.
  for (const auto& [name, paid] : {std::pair{"staffOfficePrice", &r.staffOfficePrice},
                                   std::pair{"bossOfficePrice", &r.bossOfficePrice}})
    if (*paid && !Finite(std::string(name) + ".price", (*paid)->price, error)) return false;
  // Keys count from 0, so the highest allowed is one below the count: 13 for 14 cemeteries, 3 for
  // 4 belts.
  if (!KeysWithin("CemeteryPrice", r.CemeteryPrice, GameData::kCemeteryCount - 1, error) ||
      !KeysWithin("ConveyorBeltPrice", r.ConveyorBeltPrice, GameData::kBeltCount - 1, error))
    return false;
  if (!Within("PropsPriceDic entries", static_cast<long long>(r.PropsPriceDic.size()), 0,
              RecordBounds::kMaxPropsPrices, error))
    return false;
  for (const auto& [key, paid] : r.PropsPriceDic)
    if (!Finite("PropsPriceDic." + key + ".price", paid.price, error)) return false;
  if (!Within("IncineratorList entries", static_cast<long long>(r.IncineratorList.size()), 0,
              RecordBounds::kIncinerators, error))
    return false;
  for (const GameData::Incinerator& incinerator : r.IncineratorList)
    if (!Finite("IncineratorList unlockData.price", incinerator.unlockData.price, error))
      return false;
  return true;
}

}  // namespace

bool RecordBounds::Check(const GameData& record, std::string& error) {
  return Finite("staffOffice.updateTime", record.staffOffice.updateTime, error) &&
         PilesWithin(record, error) && PadsWithin(record, error) &&
         Within("TaskDataList entries", static_cast<long long>(record.TaskDataList.size()), 0,
                kMaxTasks, error);
}
