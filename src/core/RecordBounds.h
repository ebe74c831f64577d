#pragma once
// What a saved record may hold: the counts and lists the game builds a world from, bounded by
// what the game itself can make. A record outside them (a pile count of ten million, a
// hundred thousand incinerators) cannot come from play: it is unreadable, like a record that
// is not JSON, instead of taking minutes or all memory to build. (Upgrade levels outside 0-5
// are not refused: the tuning look-ups clamp them and say so.) Every float must be finite.
#include <string>

class GameData;

class RecordBounds {
 public:
  // Money piles one plot or the urn-money spot can hold: 60 layers of its 5 x 3 grid. Piles
  // beyond it are paid straight into the wallet (GravePit, CineraryCasketMoney).
  static constexpr int kMaxPiles = 5 * 3 * 60;
  static constexpr int kIncinerators = 2;
  static constexpr int kMaxTasks = 64;        // far more than the task chains ever list
  static constexpr int kMaxPropsPrices = 16;  // the game keeps one: "PiggyBank"

  // True when record fits; otherwise false with the first member outside in error.
  static bool Check(const GameData& record, std::string& error);
};
