// Walkers' route lists keep their storage from one figure to the next, and a figure's list
// starts empty all the same.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/AICharacter.h"
#include "characters/RouteMemory.h"
#include "characters/WorshipAICharacter.h"

namespace {

// A route of n markers (the list only holds them; they are never read here).
std::vector<engine::Transform*> Markers(std::size_t n) {
  return std::vector<engine::Transform*>(n, nullptr);
}

TEST(RouteMemory, AFigureGoneHandsItsRouteStorageToTheNextWalkerOfEitherKind) {
  auto mourner = std::make_unique<WorshipAICharacter>();
  mourner->m_transforms = Markers(RouteMemory::kRoom + 4);  // longer than a new list's room
  const engine::Transform* const* storage = mourner->m_transforms.data();
  const std::size_t kept = RouteMemory::Kept();
  mourner.reset();
  EXPECT_EQ(RouteMemory::Kept(), kept + 1);

  auto porter = std::make_unique<AICharacter>();
  EXPECT_TRUE(porter->m_transforms.empty());
  EXPECT_EQ(porter->m_transforms.data(), storage);
  EXPECT_GE(porter->m_transforms.capacity(), RouteMemory::kRoom + 4);
  EXPECT_EQ(RouteMemory::Kept(), kept);
}

TEST(RouteMemory, ANewListHasRoomForAnyRouteOfTheYardAndAListWithoutStorageIsNotKept) {
  // Take every kept list first, so the next one is new.
  std::vector<RouteMemory::Route> taken;
  while (RouteMemory::Kept() > 0) taken.push_back(RouteMemory::Take());
  auto mourner = std::make_unique<WorshipAICharacter>();
  EXPECT_GE(mourner->m_transforms.capacity(), RouteMemory::kRoom);
  const engine::Transform* const* storage = mourner->m_transforms.data();
  const std::vector<engine::Transform*> longest = Markers(RouteMemory::kRoom);
  mourner->m_transforms = longest;                   // copied in, as a walker takes its route
  EXPECT_EQ(mourner->m_transforms.data(), storage);  // it did not grow

  RouteMemory::Route bare;
  RouteMemory::Give(bare);
  EXPECT_EQ(RouteMemory::Kept(), 0u);
  for (RouteMemory::Route& route : taken) RouteMemory::Give(route);
}

}  // namespace
