#pragma once
// The seeded random source of a run (PCG32), so that a headless run is a pure function of
// its seed. Game code reaches the current engine's source through the Random facade.
#include <cstdint>

#include "platform/engine/Vector3.h"

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();
  // A direction of length 1, uniform over the sphere.
  Vector3 OnUnitSphere();
  // A point inside the unit circle, as (x, y).
  Vector2 InsideUnitCircle();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

namespace Random {
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();
Vector3 OnUnitSphere();
}  // namespace Random

}  // namespace engine
