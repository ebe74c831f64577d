// The props world construction builds come alive: a built plot is a working grave pit with
// its saved piles, the piggy bank saves up, the urn-money pile rebuilds its piles, the
// tutorial's piles are loose and a pad's coins fly in for show.
#include <gtest/gtest.h>

#include <memory>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "props/CineraryCasketMoney.h"
#include "props/GravePit.h"
#include "props/Money.h"
#include "props/PiggyBank.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/YardAnchors.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StartOnYard;

// The active objects' behaviours of type T.
template <class T>
std::vector<T*> Active(engine::Engine& e) {
  std::vector<T*> found;
  for (const auto& object : e.GetWorld().Objects())
    if (object->ActiveInHierarchy())
      if (T* behaviour = object->GetComponent<T>()) found.push_back(behaviour);
  return found;
}

// A stored game of scene ONE with plot 2 (7 piles waiting), plot 6 (VIP) and the piggy bank
// bought, started again.
class StoredWorld : public ::testing::Test {
 protected:
  StoredWorld() {
    {
      GameOptions first;
      first.dataDir = dir.Str();
      auto game = StartOnYard(first);
      GameData& data = game->Manager().Record();
      data.ConveyorBeltList[0] = true;  // a game quit before its first belt starts over
      data.CemeteryList[2] = true;
      data.CemeteryList[6] = true;
      data.MoneyDic[2] = 7;
      data.MoneyDic[GameData::kUrnMoneyKey] = 4;
      data.isPiggyBank = true;
      game->Quit();
    }
    GameOptions again;
    again.dataDir = dir.Str();
    again.newGame = false;
    game = StartOnYard(again);
    game->RunSeconds(0.5);  // the world is built once the game is in play
  }

  GameManager& Gm() { return game->Manager(); }

  testing_support::TempDir dir;
  std::unique_ptr<HeadlessGame> game;
};

TEST_F(StoredWorld, BuiltPlotsAreWorkingPitsOfTheirKindWithTheirSavedPiles) {
  struct Case {
    int id;
    bool vip;
    std::size_t piles;
  };
  for (const Case& c : {Case{2, false, 7}, Case{6, true, 0}}) {
    GravePit* const* entry = Gm().GravePitDictionary.Find(c.id);
    ASSERT_TRUE(entry && *entry) << c.id;
    GravePit& pit = **entry;
    EXPECT_EQ(pit.id, c.id);
    EXPECT_EQ(pit.Lv0->ActiveSelf(), !c.vip) << c.id;
    EXPECT_EQ(pit.Lv1->ActiveSelf(), c.vip) << c.id;
    EXPECT_TRUE(pit.m_Scene0->ActiveSelf()) << c.id;
    EXPECT_FALSE(pit.m_Scene1->ActiveSelf()) << c.id;
    EXPECT_EQ(pit.MoneyList.size(), c.piles) << c.id;
    for (Money* pile : pit.MoneyList) EXPECT_EQ(pile->grave, &pit);
  }
}

TEST_F(StoredWorld, TheBoughtPiggyBankSavesTwoASecond) {
  const std::vector<PiggyBank*> banks = Active<PiggyBank>(game->Engine());
  ASSERT_EQ(banks.size(), 1u);
  const float before = banks[0]->Pric;
  game->RunSeconds(3.0);
  EXPECT_FLOAT_EQ(banks[0]->Pric, before + 3.0f * PiggyBank::kStep);
  EXPECT_TRUE(banks[0]->moneyBg->ActiveSelf());
}

TEST_F(StoredWorld, TheFirstIncineratorsUrnMoneyPileRebuildsItsSavedPiles) {
  Gm().CreateIncinerator(0);
  ASSERT_NE(Gm().cineraryCasketMoney, nullptr);
  EXPECT_EQ(Gm().cineraryCasketMoney->MoneyList.size(), 4u);
}

TEST(WorldProps, TheTutorialsStartingPilesAreLoose) {
  auto game = StartOnYard();
  const std::vector<Money*> piles = Active<Money>(game->Engine());
  ASSERT_EQ(piles.size(), 26u);
  for (Money* pile : piles) EXPECT_TRUE(pile->isLogo);
}

TEST(WorldProps, ThePlayerStandingOnALoosePileCollectsItForTen) {
  auto game = StartOnYard();
  std::vector<Money*> piles = Active<Money>(game->Engine());
  ASSERT_FALSE(piles.empty());
  Money& pile = *piles.back();  // the sixth stack's single pile, away from the others
  const float gold = game->Manager().Record().currencyData.gold;
  CharacterManager::Instance->Player()->transform().SetPosition(pile.transform().Position());
  game->RunSeconds(1.0);
  EXPECT_FALSE(pile.gameObject().ActiveSelf());
  EXPECT_GE(game->Manager().Record().currencyData.gold, gold + Money::kValue);
}

TEST(WorldProps, APadsCoinFliesInForShowAndGoesBackToThePool) {
  auto game = StartOnYard();
  auto& pads = game->Manager().UnlockDictionary;
  ASSERT_GT(pads.Count(), 0u);
  Unlock& pad = *pads.begin()->second;
  const std::size_t loose = Active<Money>(game->Engine()).size();
  const float gold = game->Manager().Record().currencyData.gold;

  pad.RefreshMoney(pad.transform().Position() + engine::Vector3{0.0f, 2.0f, 3.0f});
  game->Frames(1);
  ASSERT_EQ(Active<Money>(game->Engine()).size(), loose + 1);
  game->RunSeconds(Money::kFlightSeconds + 0.1);
  EXPECT_EQ(Active<Money>(game->Engine()).size(), loose);
  EXPECT_FLOAT_EQ(game->Manager().Record().currencyData.gold, gold);
}

}  // namespace
