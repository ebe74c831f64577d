#pragma once
// The bot's choices, made whenever it has nothing under way: a small set of rules that a
// person playing well would follow.
//
//   1. Coffins on the back go to the nearest plot or incinerator with room.
//   2. A mission whose award waits is claimed.
//   3. A boost pickup standing in the yard is taken (only when ads may be watched).
//   4. The purchase that pays for itself soonest is the one saved for: payback = price /
//      income it adds + the walk to it. When the wallet holds its price, the bot goes and
//      buys it. The world map comes last, when nothing else in the scene is left to buy.
//   5. Otherwise the errand that earns most per second of walking: money lying on the ground
//      (picked up by walking over it), or a load of coffins from the fullest belt pile.
//   6. Nothing to do: wait a moment by the fullest pile.
//
// The income a purchase adds is a rough model on the income measured so far (see
// IncomeGain): every unit of a kind adds about the average of the units already standing.
#include <optional>
#include <string>

#include "app/AutoplayWorld.h"

namespace app {

struct Errand {
  enum class Kind { Collect, Fetch, Deliver, Buy, Claim, Boost, Travel, Wait };
  Kind kind = Kind::Wait;
  engine::Vector3 at;  // where to walk
  std::string what;    // for the report: "plot 3", "coffins from a pile of 9"
  Purchase purchase;   // Buy
  std::string pickup;  // Boost: the pickup's name
};

const char* ErrandName(Errand::Kind kind);

class AutoplayPolicy {
 public:
  explicit AutoplayPolicy(bool ads) : ads_(ads) {}

  // The next errand for the world as the bot sees it; incomePerMinute is the money earned in
  // the last minutes of play.
  Errand Next(const WorldView& view, float incomePerMinute) const;

  // The purchase to save for: the best payback among those the bot may buy; none when
  // nothing is left.
  std::optional<Purchase> Goal(const WorldView& view, float incomePerMinute) const;

  // Whether the bot may buy this at all (ad-paid pads only when ads may be watched).
  bool Obtainable(const Purchase& p) const { return ads_ || !p.byAd; }

  // Money per minute a purchase adds to an income of incomePerMinute in that world.
  static float IncomeGain(const Purchase& p, const WorldView& view, float incomePerMinute);
  // Seconds of walking from the player to a point (ground distance, a little for corners).
  static float WalkSeconds(const WorldView& view, engine::Vector3 from, engine::Vector3 to);

 private:
  std::optional<Errand> Earn(const WorldView& view) const;

  bool ads_;
};

}  // namespace app
