// Figures' memory is reused from one spawn to the next, and a figure made in reused memory
// starts as a new one.
#include <gtest/gtest.h>

#include <memory>

#include "characters/AICharacter.h"
#include "characters/FigureMemory.h"
#include "characters/WorshipAICharacter.h"

namespace {

TEST(FigureMemory, HandsAFreedBlockToTheNextFigureOfTheSameSize) {
  auto first = std::make_unique<WorshipAICharacter>();
  void* block = first.get();
  first.reset();
  const std::size_t kept = FigureMemory::Kept(sizeof(WorshipAICharacter));
  EXPECT_GE(kept, 1u);

  static_assert(sizeof(AICharacter) != sizeof(WorshipAICharacter));
  auto porter = std::make_unique<AICharacter>();  // another size: not that block
  EXPECT_NE(static_cast<void*>(porter.get()), block);
  auto second = std::make_unique<WorshipAICharacter>();
  EXPECT_EQ(static_cast<void*>(second.get()), block);
  EXPECT_EQ(FigureMemory::Kept(sizeof(WorshipAICharacter)), kept - 1);
}

TEST(FigureMemory, AFigureInReusedMemoryStartsWithItsDefaults) {
  auto first = std::make_unique<WorshipAICharacter>();
  first->id = 1017;
  first->isQueue = true;
  first->tombstoneID = 4;
  first->m_transforms.resize(3);
  first->m_State = CharacterState::WORSHIP;
  first.reset();

  auto second = std::make_unique<WorshipAICharacter>();
  const WorshipAICharacter fresh;
  EXPECT_EQ(second->id, fresh.id);
  EXPECT_EQ(second->isQueue, fresh.isQueue);
  EXPECT_EQ(second->tombstoneID, fresh.tombstoneID);
  EXPECT_TRUE(second->m_transforms.empty());
  EXPECT_EQ(second->m_State, CharacterState::IDLE);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(FigureMemoryDeathTest, AFigureReadAfterItWasFreedIsReportedByTheSanitizer) {
  auto figure = std::make_unique<WorshipAICharacter>();
  const auto* freed = reinterpret_cast<const volatile char*>(figure.get());
  figure.reset();
  // A byte well inside the kept block (past its link to the next one).
  EXPECT_DEATH((void)freed[sizeof(WorshipAICharacter) / 2], "use-after-poison");
}
#endif

}  // namespace
