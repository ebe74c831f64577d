/*
 * Draws 32-bit numbers from a 64-bit state and shapes them into integers, floats and vectors. The
 * samplers share that state, so an extra or reordered draw changes the results that follow. The
 * free functions at the end use the current engine's generator.
 */
#include "platform/engine/Random.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

void RandomSource::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period. The shift drops the
  // seed's top bit, which still counts through the XOR below.
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

std::uint32_t RandomSource::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Masking with 31 turns the shift into 0 when rot is 0; shifting by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the state does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The subtraction is done in 64 bits because the full int range would overflow an int.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
  // With span 10, limit is 6: draws 0 to 5 are repeated, leaving 4294967290 values, a multiple of
  // 10.
  std::uint32_t r;
  do {
    r = NextU32();
  } while (r < limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float RandomSource::Value() { return static_cast<float>(NextU32()) / 4294967295.0f; }

float RandomSource::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 RandomSource::OnUnitSphere() {
  // Equal steps in z cut equal areas from a sphere, so a uniform z gives uniform directions.
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vector3{r * std::cos(angle), r * std::sin(angle), z}.Normalized();
}

Vector2 RandomSource::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // The square root spreads points evenly by area: radius 0.5 encloses a quarter of the circle and
  // gets the values up to 0.25.
  float r = std::sqrt(Value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

namespace Random {
int Range(int minInclusive, int maxExclusive) {
  return Engine::Current().GetRandom().Range(minInclusive, maxExclusive);
}
float Range(float minInclusive, float maxInclusive) {
  return Engine::Current().GetRandom().Range(minInclusive, maxInclusive);
}
float Value() { return Engine::Current().GetRandom().Value(); }
Vector3 OnUnitSphere() { return Engine::Current().GetRandom().OnUnitSphere(); }
}  // namespace Random

}  // namespace engine
