#include <gtest/gtest.h>

#include "platform/engine/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // worked out by hand from the curve's formula
};
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << "ease " << static_cast<int>(c.ease) << " at t = " << c.t;
}

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheCurveAtSamplePoints) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 0.5f, 0.5f},
                      // 1 - (1 - t)^2
                      EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      // 1 - (1 - t)^4
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::OutQuart, 0.25f, 0.68359375f},
                      // u^2 ((s + 1) u + s) + 1 with u = t - 1, s = 1.70158
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::OutBack, 0.25f, 0.81740969f},
                      // outside [0, 1] the fraction is clamped
                      EaseCase{Ease::OutBack, 1.5f, 1.0f}, EaseCase{Ease::OutQuad, -0.5f, 0.0f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutQuart}) {
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
  }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
  // The overshoot of 1.70158 is chosen for a 10% peak, reached near t = 0.58.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.58f), 1.1f, 1e-4f);
}

}  // namespace
