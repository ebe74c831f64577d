// The inline callback holder that tweens store their callbacks in.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/engine/InlineFunction.h"
#include "platform/engine/Tween.h"

namespace {

using engine::TweenCallback;

// The first holder is given 40 as its second template argument, and its capture fills that on a
// 64-bit target: 32 bytes of doubles plus an 8-byte pointer.
TEST(TweenCallback, HoldsThirtyTwoBytesOfCapturesAndAStdFunction) {
  std::array<double, 4> captured{1, 2, 3, 4};  // 32 bytes
  double sum = 0;
  double* out = &sum;
  engine::InlineFunction<void(), 40> big = [captured, out] {
    for (double d : captured) *out += d;
  };
  big();
  EXPECT_EQ(sum, 10);

  int calls = 0;
  std::function<void()> existing = [&calls] { ++calls; };
  // The std::function is captured by value, yet its own capture refers to calls, so one run of
  // wrapped adds 1 twice.
  TweenCallback wrapped = [existing, &calls] {
    existing();
    ++calls;
  };
  wrapped();
  EXPECT_EQ(calls, 2);
}

TEST(TweenCallback, EmptySourcesGiveAnEmptyHolder) {
  EXPECT_FALSE(TweenCallback());
  EXPECT_FALSE(TweenCallback(nullptr));
  EXPECT_FALSE(TweenCallback(std::function<void()>()));
  void (*none)() = nullptr;
  EXPECT_FALSE(TweenCallback(none));
}

TEST(TweenCallback, MovingHandsOverTheCapturesAndDestroysThemOnce) {
  auto token = std::make_shared<int>(7);
  {
    TweenCallback first = [token] { ++*token; };
    EXPECT_EQ(token.use_count(), 2);
    // The count stays at 2, for token and one captured copy. A move that copied the capture would
    // show 3.
    TweenCallback second = std::move(first);
    EXPECT_FALSE(first);  // NOLINT: moved-from is empty by contract
    EXPECT_EQ(token.use_count(), 2);
    second();
    // Assigning nullptr must destroy the held capture at once, not when the holder goes out of
    // scope.
    second = nullptr;
    EXPECT_EQ(token.use_count(), 1);
    TweenCallback third = [token] {};
    // Here the move is an assignment into an emptied holder. Third must give up its copy, or the
    // count would be 3.
    second = std::move(third);
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(*token, 8);
}

TEST(TweenCallback, MutableCallablesKeepTheirState) {
  int seen = 0;
  // The running count lives inside the callable, so it must survive between calls: 0 + 2 = 2, then
  // 2 + 3 = 5.
  engine::InlineFunction<int(int)> counter = [count = 0, &seen](int step) mutable {
    count += step;
    seen = count;
    return count;
  };
  counter(2);
  EXPECT_EQ(counter(3), 5);
  EXPECT_EQ(seen, 5);
}

}  // namespace
