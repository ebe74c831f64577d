// Urn families on the real level: the queue to the waiting spot, the hand-over from a carrier
// standing ready at home, the mourning, the piles on the urn money spot and the way out; the
// families that find nothing to take; the bound on the spot's piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Animator.h"
#include "props/CineraryCasketMoney.h"
#include "props/CremationGame.h"

namespace {

using cremation_test::CremationGame;

class UrnFamilies : public CremationGame {
 protected:
  std::vector<CineraryCasketAI*>& Families() { return Figures().CineraryCasketAIList; }
  CineraryCasketMoney& Spot() { return *Gm().cineraryCasketMoney; }
  float Gold() { return Gm().Record().currencyData.gold; }
  CineraryCasketAI* Mourning() {
    for (CineraryCasketAI* family : Families())
      if (family->isGo) return family;
    return nullptr;
  }
};

// A carrier fetching 2 urns serves exactly two families, one at a time; each mourns for the
// length of "Crying" (3 s on the templates), leaves 5 piles on the urn money spot and walks
// off with its urn; the carrier's "EmbraceIdle" clears when its last urn goes and it stands
// empty-handed.
TEST_F(UrnFamilies, ACarrierWithTwoUrnsServesTwoFamiliesWhoMournAndLeavePiles) {
  Incinerator& incinerator = Build(0);
  CineraryCasketCharacter& carrier = Carrier(0);
  Fill(*incinerator.m_CineraryCasketManager, 2);

  std::vector<CineraryCasketAI*> served;
  std::vector<double> mournStart, mournEnd;
  CineraryCasketAI* current = nullptr;
  int reservedAtOnce = 0;
  ASSERT_TRUE(game->RunUntil(
      [&] {
        CineraryCasketAI* now = Mourning();
        if (now && now != current) {
          served.push_back(now);
          mournStart.push_back(Now());
        }
        if (current && now != current) mournEnd.push_back(Now());
        current = now;
        int mourning = 0;
        for (CineraryCasketAI* family : Families()) mourning += family->isGo ? 1 : 0;
        reservedAtOnce = std::max(reservedAtOnce, mourning);
        return mournEnd.size() == 2;
      },
      90.0));
  ASSERT_EQ(served.size(), 2u);
  EXPECT_NE(served[0], served[1]);
  EXPECT_EQ(reservedAtOnce, 1);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(mournEnd[i] - mournStart[i], 3.0, 0.05) << i;
  EXPECT_EQ(Spot().moneyNum, 10);
  EXPECT_EQ(Spot().MoneyList.size(), 10u);
  EXPECT_TRUE(carrier.CineraryCasketStack.empty());
  EXPECT_FALSE(carrier.isPlay);
  EXPECT_FALSE(carrier.m_Animator->GetBool("EmbraceIdle"));

  // The served families walk to the exit holding their urns and go back to the pool.
  const std::size_t queued = Families().size();
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (CineraryCasketAI* family : Families())
          if (family->cineraryCasket) return false;
        return true;
      },
      30.0));
  EXPECT_LE(Families().size(), queued);
  EXPECT_LE(Families().size(), CharacterManager::kMaxFamiliesPerIncinerator);
}

// A family at the hand-over whose carrier has nothing left to give, and a family whose
// incinerator has no carrier at all: each walks off unserved, freeing what it reserved, and
// the families behind it move on.
TEST_F(UrnFamilies, FamiliesWithNothingToTakeLeaveUnservedAndFreeTheCarrier) {
  Incinerator& incinerator = Build(0);
  CineraryCasketCharacter& carrier = Carrier(0);
  Fill(*incinerator.m_CineraryCasketManager, 1);
  CineraryCasketAI* called = nullptr;
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (CineraryCasketAI* family : Families())
          if (family->nextPoint == CineraryCasketAI::kHandOver) called = family;
        return called != nullptr;
      },
      60.0));
  ASSERT_TRUE(carrier.isPlay);
  CineraryCasket* urn = carrier.RemoveCineraryCasket();  // gone before the family gets there
  ASSERT_NE(urn, nullptr);
  urn->MyReset();
  ASSERT_TRUE(game->RunUntil([&] { return called->nextPoint == CineraryCasketAI::kExit; }, 20.0));
  EXPECT_FALSE(carrier.isPlay);
  EXPECT_EQ(called->cineraryCasket, nullptr);
  EXPECT_EQ(Spot().moneyNum, 0);

  // No carrier for incinerator 0: the families reaching the waiting spot go on to the exit.
  Figures().CineraryCasketCharacterList.clear();
  int left = 0;
  std::vector<CineraryCasketAI*> seen = {called};
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (CineraryCasketAI* family : Families())
          if (family->nextPoint == CineraryCasketAI::kExit &&
              std::find(seen.begin(), seen.end(), family) == seen.end()) {
            seen.push_back(family);
            ++left;
          }
        return left >= 2;
      },
      60.0));
  EXPECT_EQ(Spot().moneyNum, 0);
}

// The spot lays out 75 piles at most; those owed beyond are saved and paid with the others.
TEST_F(UrnFamilies, TheMoneySpotShowsSeventyFivePilesAndPaysForAllItOwes) {
  Build(0);
  StopFamilies();
  CineraryCasketMoney& spot = Spot();
  spot.RefreshMoney(80, spot.transform().Position());
  EXPECT_EQ(spot.moneyNum, 80);
  EXPECT_EQ(spot.MoneyList.size(), 75u);
  EXPECT_EQ(Gm().Record().MoneyDic.at(CineraryCasketMoney::kSavedKey), 80);
  const float before = Gold();
  Player().transform().SetPosition(spot.transform().Position());
  ASSERT_TRUE(game->RunUntil([&] { return Gold() >= before + 800.0f; }, 5.0));
  EXPECT_FLOAT_EQ(Gold(), before + 800.0f);
  EXPECT_EQ(spot.moneyNum, 0);
  EXPECT_EQ(Gm().Record().MoneyDic.at(CineraryCasketMoney::kSavedKey), 0);
}

}  // namespace
