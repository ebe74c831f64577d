#include "core/PoolQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>

namespace {

// The ring must hand objects out oldest first however its ends have wrapped when it grows.
TEST(PoolQueue, HandsObjectsOutOldestFirstAcrossWrapsAndGrowth) {
  // Stand-in objects: only their addresses are queued.
  alignas(8) std::array<char, 64> objects{};
  auto object = [&](int i) { return reinterpret_cast<engine::GameObject*>(&objects[i]); };
  struct Case {
    int pushes, pops;  // one round: push this many, then pop this many
  };
  const Case rounds[] = {{5, 3}, {6, 4}, {1, 1}, {20, 2}, {3, 25}, {9, 0}, {0, 9}};
  PoolQueue queue;
  std::deque<engine::GameObject*> expected;
  int next = 0;
  for (const Case& r : rounds) {
    for (int k = 0; k < r.pushes; ++k, next = (next + 1) % 64) {
      queue.push_back(object(next));
      expected.push_back(object(next));
    }
    for (int k = 0; k < r.pops && !expected.empty(); ++k) {
      ASSERT_EQ(queue.front(), expected.front());
      queue.pop_front();
      expected.pop_front();
    }
    ASSERT_EQ(queue.size(), expected.size());
    EXPECT_EQ(queue.empty(), expected.empty());
    for (engine::GameObject* waiting : expected) EXPECT_TRUE(queue.Contains(waiting));
    // Read in order, by a range for and by index.
    EXPECT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin(), expected.end()));
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(queue[i], expected[i]) << i;
  }
}

TEST(PoolQueue, KnowsOnlyTheObjectsStillWaiting) {
  alignas(8) std::array<char, 4> objects{};
  auto object = [&](int i) { return reinterpret_cast<engine::GameObject*>(&objects[i]); };
  PoolQueue queue;
  EXPECT_FALSE(queue.Contains(object(0)));
  queue.push_back(object(0));
  queue.push_back(object(1));
  queue.pop_front();
  EXPECT_FALSE(queue.Contains(object(0)));  // handed out: its slot still holds it
  EXPECT_TRUE(queue.Contains(object(1)));
  EXPECT_FALSE(queue.Contains(object(2)));
}

}  // namespace
