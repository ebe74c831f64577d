/*
 * Turns one WorldView into one Errand by comparing money with seconds. Next tries its rules in a
 * fixed order and returns at the first that applies. It asks Goal which purchase to save for, and
 * Earn how to raise money while the wallet falls short. Goal ranks purchases by payback from
 * IncomeGain, Earn ranks errands by money per second, and both take their walking times from
 * WalkSeconds. No state is kept between calls apart from the ads setting, so the same view and
 * income give the same errand.
 */
#include "app/AutoplayPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/StickSteering.h"

namespace app {

namespace {

using Kind = Purchase::Kind;

constexpr float kIncomeFloor = 60.0f;    // money a minute assumed before anything is measured
constexpr float kCoffinWorth = 30.0f;    // money a coffin brings once buried or burnt (3 piles)
constexpr float kWayFactor = 1.25f;      // a walk is about this much longer than the crow flies
constexpr float kErrandOverhead = 1.0f;  // seconds of standing at the end of an errand
// Large enough that the price hardly counts: 500 / (1000000 / 60) is 0.03 seconds, which leaves
// the walk to decide.
constexpr float kFirstOfAKind = 1e6f;    // the first belt and the first plot start the income

}  // namespace

const char* ErrandName(Errand::Kind kind) {
  switch (kind) {
    case Errand::Kind::Collect: return "collecting money";
    case Errand::Kind::Fetch: return "fetching coffins";
    case Errand::Kind::Deliver: return "delivering coffins";
    case Errand::Kind::Buy: return "buying";
    case Errand::Kind::Claim: return "claiming missions";
    case Errand::Kind::Boost: return "taking boosts";
    case Errand::Kind::Travel: return "changing scene";
    case Errand::Kind::Wait: return "waiting";
  }
  return "?";
}

// 10 metres at speed 5 take 10 * 1.25 / 5 = 2.5 seconds. The speed is a divisor, so it must be
// above zero.
float AutoplayPolicy::WalkSeconds(const WorldView& view, engine::Vector3 from, engine::Vector3 to) {
  return StickSteering::GroundDistance(from, to) * kWayFactor / view.speed;
}

// With an income of 30, the floor of 60 applies, and a fourth belt is rated at 0.6 * 60 / 3 = 12 a
// minute.
float AutoplayPolicy::IncomeGain(const Purchase& p, const WorldView& view, float incomePerMinute) {
  const float income = std::max(incomePerMinute, kIncomeFloor);
  // Counting at least one unit keeps the division defined while none stands.
  const auto share = [income](int standing) {
    return income / static_cast<float>(std::max(1, standing));
  };
  switch (p.kind) {
    case Kind::Belt: return view.belts == 0 ? kFirstOfAKind : 0.6f * share(view.belts);
    case Kind::Plot: return view.plots == 0 ? kFirstOfAKind : 0.6f * share(view.plots);
    case Kind::VipPlot: return 0.9f * share(std::max(1, view.plots));
    case Kind::Incinerator: return 1.2f * share(view.plots + view.incinerators);
    case Kind::StaffOffice: return 0.3f * income;
    case Kind::BossOffice: return 0.15f * income;
    case Kind::PiggyBank: return 60.0f;  // 2 a second, when it is emptied often enough
    case Kind::StaffCount: return 0.25f * share(view.workers + 2);
    case Kind::StaffSpeed:
    // Grows with the staff up to three workers. With no workers the gain is 0, the payback is not
    // finite, and Goal does not pick it.
    case Kind::StaffCapacity: return 0.08f * income * std::min(1.0f, view.workers / 3.0f);
    case Kind::PlayerSpeed:
    case Kind::PlayerCapacity:
    case Kind::PlayerIncome: return 0.08f * income;
    case Kind::WorldMap: return 0.0f;
  }
  return 0.0f;
}

std::optional<Purchase> AutoplayPolicy::Goal(const WorldView& view, float incomePerMinute) const {
  std::optional<Purchase> best;
  float bestPayback = std::numeric_limits<float>::infinity();
  bool onlyTheMapLeft = true;
  for (const Purchase& p : view.purchases) {
    if (!Obtainable(p) || p.kind == Kind::WorldMap) continue;
    // Cleared before the payback is weighed, so even a purchase without any gain holds the world
    // map back.
    onlyTheMapLeft = false;
    // Per second, so that payback and walk add up in one unit: a price of 300 at 60 a minute, 5
    // seconds away, gives 300 / 1 + 5 = 305.
    const float gainPerSecond = IncomeGain(p, view, incomePerMinute) / 60.0f;
    const float payback = p.price / gainPerSecond + WalkSeconds(view, view.player, p.at);
    if (payback < bestPayback) {
      bestPayback = payback;
      best = p;
    }
  }
  if (onlyTheMapLeft)
    for (const Purchase& p : view.purchases)
      if (p.kind == Kind::WorldMap) best = p;
  return best;
}

std::optional<Errand> AutoplayPolicy::Earn(const WorldView& view) const {
  std::optional<Errand> best;
  float bestRate = 0.0f;
  for (const Spot& s : view.money) {
    // The overhead keeps the divisor above zero when the player already stands on the money: 12
    // money 2 seconds away rate 12 / (2 + 1) = 4.
    const float rate = s.amount / (WalkSeconds(view, view.player, s.at) + kErrandOverhead);
    if (rate > bestRate) {
      bestRate = rate;
      best = Errand{Errand::Kind::Collect, s.at, "money", {}, {}};
    }
  }
  // A load needs room on the back, a pile to take from and a place to go. The check also keeps
  // max_element from returning the end of an empty list, which must not be dereferenced.
  if (view.freeSlots > 0 && !view.drops.empty() && !view.coffinPiles.empty()) {
    const Spot& fullest =
        *std::max_element(view.coffinPiles.begin(), view.coffinPiles.end(),
                          [](const Spot& a, const Spot& b) { return a.amount < b.amount; });
    float toDrop = std::numeric_limits<float>::infinity();
    for (const Spot& d : view.drops) toDrop = std::min(toDrop, WalkSeconds(view, fullest.at, d.at));
    const float load = std::min(static_cast<float>(view.freeSlots), fullest.amount);
    // Overhead counts twice, for loading and unloading. Four free slots at a pile of 9 make a load
    // of 4, worth 120; with walks of 3 and 5 seconds that is 120 / 10 = 12 a second.
    const float rate = load * kCoffinWorth /
                       (WalkSeconds(view, view.player, fullest.at) + toDrop + 2 * kErrandOverhead);
    if (rate > bestRate)
      best = Errand{Errand::Kind::Fetch,
                    fullest.at,
                    "coffins from a pile of " + std::to_string(static_cast<int>(fullest.amount)),
                    {},
                    {}};
  }
  return best;
}

Errand AutoplayPolicy::Next(const WorldView& view, float incomePerMinute) const {
  // Coffins that no drop has room for do not block the bot; it goes on to the rules below.
  if (view.carried > 0 && !view.drops.empty()) {
    const Spot* nearest = nullptr;
    for (const Spot& d : view.drops)
      if (!nearest ||
          WalkSeconds(view, view.player, d.at) < WalkSeconds(view, view.player, nearest->at))
        nearest = &d;
    return {Errand::Kind::Deliver, nearest->at, "coffins to a queue", {}, {}};
  }
  if (view.claimable && !view.shortcuts.empty())
    return {Errand::Kind::Claim, view.player, "missions", {}, {}};
  if (ads_ && !view.pickups.empty())
    return {Errand::Kind::Boost,
            view.pickups.front().at,
            view.pickups.front().name,
            {},
            view.pickups.front().name};
  // A goal that is still too dear falls through to earning. No cheaper purchase is tried instead,
  // as that would spend the savings.
  if (std::optional<Purchase> goal = Goal(view, incomePerMinute))
    if (goal->price <= view.gold) return {Errand::Kind::Buy, goal->at, goal->name, *goal, {}};
  if (std::optional<Errand> earn = Earn(view)) return *earn;
  engine::Vector3 wait = view.player;
  if (!view.coffinPiles.empty()) wait = view.coffinPiles.front().at;
  return {Errand::Kind::Wait, wait, "nothing to do", {}, {}};
}

}  // namespace app
