/*
 * Keeps lifetime counters and a ring of per-second income buckets. Earned raises the total, moves
 * the ring to the current second, adds to its bucket and compares the ring's sum with the best
 * minute. Restore replaces the counters and empties the ring, so income from before it joins no
 * later minute.
 */
#include "core/GameStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void GameStatistics::Restore(const StatisticsCounts& counts) {
  counts_ = counts;
  buckets_.fill(0.0);
  newestSecond_ = -1;
}

void GameStatistics::Raise(std::int64_t& count) {
  count = std::min(count + 1, StatisticsCounts::kCountLimit);
}

void GameStatistics::AddMoney(double& total, double amount) {
  total = std::min(total + amount, StatisticsCounts::kMoneyLimit);
}

void GameStatistics::Spent(double amount) {
  if (std::isfinite(amount) && amount > 0.0) AddMoney(counts_.spent, amount);
}

void GameStatistics::Unearned(double amount) {
  if (std::isfinite(amount) && amount > 0.0)
    counts_.earned = std::max(counts_.earned - amount, 0.0);
}

void GameStatistics::Earned(double amount, double now) {
  if (!std::isfinite(amount) || amount <= 0.0) return;
  AddMoney(counts_.earned, amount);
  // An unusable time keeps the amount out of the minute only; the total already has it.
  if (!std::isfinite(now) || now < 0.0) return;
  const auto second = static_cast<std::int64_t>(std::floor(now));
  // Clears stale income from this slot before the amount is added.
  MoveWindowTo(second);
  double& bucket = buckets_[static_cast<std::size_t>(second % kWindowSeconds)];
  bucket = std::min(bucket + amount, StatisticsCounts::kMoneyLimit);
  // Summed again each time rather than kept as a running total, which would drift.
  const double minute = std::accumulate(buckets_.begin(), buckets_.end(), 0.0);
  counts_.bestPerMinute =
      std::max(counts_.bestPerMinute, std::min(minute, StatisticsCounts::kMoneyLimit));
}

void GameStatistics::MoveWindowTo(std::int64_t second) {
  // Time never runs back within a scene; a clock that does starts the window again.
  if (newestSecond_ < 0 || second < newestSecond_ || second - newestSecond_ >= kWindowSeconds) {
    buckets_.fill(0.0);
  } else {
    // From 58 to 61 this empties slots 59, 0 and 1; for the same second it empties nothing, so
    // amounts within one second add up.
    for (std::int64_t s = newestSecond_ + 1; s <= second; ++s)
      buckets_[static_cast<std::size_t>(s % kWindowSeconds)] = 0.0;
  }
  newestSecond_ = second;
}
