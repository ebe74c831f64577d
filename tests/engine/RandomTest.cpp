/*
 * Checks that a random source is repeatable from its seed and that its integer, float and vector
 * draws keep to their ranges. The sources are built with fixed seeds, so a failure repeats on the
 * next run.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

using engine::RandomSource;

std::vector<std::uint32_t> Draws(RandomSource& r, int count) {
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(r.NextU32());
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  RandomSource a(42), b(42), c(43);
  std::vector<std::uint32_t> first = Draws(a, 100);
  EXPECT_EQ(first, Draws(b, 100));
  EXPECT_NE(first, Draws(c, 100));
  // Seeding again restarts the sequence, although 100 numbers were already drawn.
  a.Seed(42);
  EXPECT_EQ(Draws(a, 100), first);
}

TEST(Random, TheFacadeDrawsFromTheEnginesSeededSource) {
  engine::EngineSetup setup;
  setup.seed = 7;
  engine::Engine engine(std::move(setup));
  RandomSource same(7);
  // Both sides draw once per pass, so they stay in step as long as nothing else draws from the
  // engine's source.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), same.Range(0, 1000));
}

struct IntRange {
  int min;
  int max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRange{0, 3}, IntRange{-2, 2}, IntRange{5, 6},
                                           IntRange{0, 14}, IntRange{INT_MIN, INT_MAX}));

TEST_P(RandomIntRange, StaysInMinInclusiveMaxExclusiveAndReachesEveryValueOfASmallRange) {
  RandomSource r(3);
  std::set<int> seen;
  // For 14 values, 5000 draws make missing one practically impossible.
  for (int i = 0; i < 5000; ++i) {
    int v = r.Range(GetParam().min, GetParam().max);
    ASSERT_GE(v, GetParam().min);
    ASSERT_LT(v, GetParam().max);
    seen.insert(v);
  }
  // Widened before subtracting, because INT_MAX - INT_MIN does not fit in an int.
  long long span = static_cast<long long>(GetParam().max) - GetParam().min;
  if (span <= 16) {
    EXPECT_EQ(static_cast<long long>(seen.size()), span);
  }
}

TEST(Random, AnEmptyIntRangeGivesItsMinimum) {
  RandomSource r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed range counts as empty too.
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  RandomSource r(9);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
    float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sum += v;
  }
  // The mean of 10000 uniform draws has a standard deviation of about 0.003, so 0.02 leaves ample
  // room.
  EXPECT_NEAR(sum / 10000, 2.5, 0.02);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, UnitVectorsHaveLengthOne) {
  RandomSource r(11);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    // Points fill the disc, so their length has just an upper bound.
    ASSERT_LE(r.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
  }
}

}  // namespace
