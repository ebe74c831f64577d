#pragma once
// Keeps infinities and NaNs out of the saved record. JSON has no text for them (the writer
// would store null, and the next start could not read the game back), so every float of the
// record is looked at before it is written: a non-finite one is logged and replaced by the
// value it had in the record saved last (0 when that has none either).
#include <string>

class GameData;

class FiniteFloats {
 public:
  // The path of the first float that is not finite ("currencyData.gold",
  // "IncineratorList.1.unlockData.price"), or empty when every one is finite.
  static std::string FirstNonFinite(GameData& record);
  // Whether every float of record is finite; cheap enough for every save.
  static bool AllFinite(GameData& record);
  // Replaces each non-finite float of record by the same member of lastSaved (or 0), logging
  // one line per member. Returns how many were replaced.
  static int KeepLastFinite(GameData& record, GameData* lastSaved);

  // The wallet's bound: any amount a game can reach, and far from the float's end, so sums of
  // bounded amounts stay finite.
  static constexpr float kMoneyLimit = 1.0e30f;
  // amount held within +-kMoneyLimit; a NaN becomes 0.
  static float BoundedMoney(float amount);
};
