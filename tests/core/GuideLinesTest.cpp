// The tutorial's guide lines on the real templates: the pool hands a returned line out again,
// so the game manager's list can name one line twice; each standing line is turned and
// returned once all the same.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "props/LineEffet.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

const engine::Vector3 kFrom{1.0f, 1.0f, 2.0f};
const engine::Vector3 kTo{5.0f, 1.0f, -3.0f};

TEST(GuideLines, ALineTakenAgainFromThePoolIsTurnedAndReturnedOnce) {
  HeadlessGame game;  // a new game in scene one: its first line stands
  game.Frames(1);
  GameManager& gm = game.Manager();
  for (LineEffet* line : gm.StandingGuideLines()) line->MyReset();

  LineEffet* first = gm.AddGuideLine(kTo, kFrom);
  ASSERT_NE(first, nullptr);
  first->MyReset();
  LineEffet* again = gm.AddGuideLine(kFrom, kTo);
  ASSERT_EQ(again, first);  // the pool's only line, listed twice now
  ASSERT_EQ(gm.StandingGuideLines().size(), 1u);

  gm.TurnGuideLines();
  EXPECT_EQ(again->m_LineRenderer->GetPosition(0), kTo);
  EXPECT_EQ(again->m_LineRenderer->GetPosition(1), kFrom);

  gm.ReturnGuideLines();
  again->MyReset();  // back already: stays in the pool once
  EXPECT_TRUE(gm.StandingGuideLines().empty());
  LineEffet* a = gm.AddGuideLine(kFrom, kTo);
  LineEffet* b = gm.AddGuideLine(kFrom, kTo);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(gm.StandingGuideLines().size(), 2u);
}

}  // namespace
