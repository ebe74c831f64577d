#pragma once
// What the player has done in one scene, over every game played on this data directory (a
// new game does not clear it, as it does not clear the play time): money earned and spent,
// coffins laid, burials, cremations, families served, missions claimed, and the best income
// in a minute of play. The game's own events raise the counters; the store keeps them beside
// the record (StatisticsStore). The play time is the scene's GameTime key.
//
// "Coffins laid" are the coffins put into a grave pit's or an incinerator's queue, by the
// player or a worker: the coffins whose journey through the yard ended. The best income in a
// minute is the most money earned in any 60 seconds of game time, a sliding window of
// one-second buckets: nothing is allocated as money comes in.
#include <array>
#include <cstdint>

struct StatisticsCounts {
  double earned = 0.0;  // money into the wallet
  double spent = 0.0;   // money out of it
  std::int64_t coffinsLaid = 0;
  std::int64_t burials = 0;
  std::int64_t cremations = 0;
  std::int64_t familiesServed = 0;
  std::int64_t missionsClaimed = 0;
  double bestPerMinute = 0.0;

  // Any amount a game can reach, and far from a double's end.
  static constexpr double kMoneyLimit = 1.0e30;
  // Any count a game can reach; exact in a double, so the text of the count reads back.
  static constexpr std::int64_t kCountLimit = std::int64_t{1} << 52;

  bool operator==(const StatisticsCounts&) const = default;
};

class GameStatistics {
 public:
  const StatisticsCounts& Counts() const { return counts_; }
  // The counts stored for the scene; the minute's window starts empty.
  void Restore(const StatisticsCounts& counts);

  // now: game time in seconds. Amounts that are not positive and finite count nothing.
  void Earned(double amount, double now);
  void Spent(double amount);
  // Money counted as earned that never came (it went back to where it came from). The best
  // minute keeps it: that is rare, and the window cannot tell which minute it was in.
  void Unearned(double amount);
  void CoffinLaid() { Raise(counts_.coffinsLaid); }
  void Burial() { Raise(counts_.burials); }
  void Cremation() { Raise(counts_.cremations); }
  void FamilyServed() { Raise(counts_.familiesServed); }
  void MissionClaimed() { Raise(counts_.missionsClaimed); }

  static constexpr int kWindowSeconds = 60;

 private:
  static void Raise(std::int64_t& count);
  static void AddMoney(double& total, double amount);
  // Empties the buckets of the seconds since the newest one, up to second.
  void MoveWindowTo(std::int64_t second);

  StatisticsCounts counts_;
  std::array<double, kWindowSeconds> buckets_{};  // income by second of game time, mod 60
  std::int64_t newestSecond_ = -1;                // the second the newest bucket holds
};
