// Money in the world on the headless game: the urn spot's piles flying in and collected, the
// coins on the interface that pay on arrival, loose piles that pay once, and the piggy bank
// visited by the player. Only the player ever collects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/UIText.h"
#include "props/CineraryCasketMoney.h"
#include "props/Dollars.h"
#include "props/GravePit.h"
#include "props/Money.h"
#include "props/PiggyBank.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

class MoneyFlights : public ::testing::Test {
 protected:
  MoneyFlights() : game(Options()) {
    game.Frames(2);
    game.RunSeconds(3.0);  // the new game's own start-up income is in
    PlayerAway();
  }
  static testing_support::GameOptions Options() {
    testing_support::GameOptions o;
    o.scene = SceneType::TWO;  // no tutorial
    o.device = true;           // analytics reach the stand-in tracker
    return o;
  }

  float Gold() { return game.Manager().Record().currencyData.gold; }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }
  void PlayerAway() { Player().transform().SetPosition({-40.0f, 0.0f, 40.0f}); }
  void PlayerAt(engine::Vector3 at) { Player().transform().SetPosition(at); }
  // The "coin_gain_value" of every "coin_gain" sent so far.
  std::vector<std::string> CoinGains() {
    std::vector<std::string> values;
    for (const auto& e : game.Services().Tracker().Sent())
      if (e.name == "coin_gain")
        for (const auto& [k, v] : e.values)
          if (k == "coin_gain_value") values.push_back(v);
    return values;
  }
  // The urn spot as the world builder makes it with the first incinerator.
  CineraryCasketMoney& UrnSpot(engine::Vector3 at) {
    game.Manager().Record().MoneyDic[CineraryCasketMoney::kSavedKey] = 0;
    auto* spot = GameFactory::Instance().CreateProps<CineraryCasketMoney>("CineraryCasketMoney");
    EXPECT_NE(spot, nullptr);
    spot->transform().SetPosition(at);
    spot->Init();
    return *spot;
  }

  HeadlessGame game;
};

TEST_F(MoneyFlights, AnUrnFamilysFivePilesFlyFromItIntoTheFirstFiveSlotsInAThirdOfASecond) {
  CineraryCasketMoney& spot = UrnSpot({20.0f, 0.0f, 20.0f});
  const engine::Vector3 family{24.0f, 0.0f, 18.0f};
  spot.RefreshMoney(5, family);
  ASSERT_EQ(spot.MoneyList.size(), 5u);
  EXPECT_EQ(game.Manager().Record().MoneyDic[CineraryCasketMoney::kSavedKey], 5);
  for (Money* pile : spot.MoneyList) {
    EXPECT_NEAR(engine::Vector3::Distance(pile->transform().Position(), family), 0.0f, 1e-4f);
    EXPECT_FALSE(pile->isLogo);
  }
  game.RunSeconds(CineraryCasketMoney::kArrivalSeconds + 0.02);
  for (int m = 0; m < 5; ++m) {
    const Money& pile = *spot.MoneyList[static_cast<std::size_t>(m)];
    const engine::Vector3 local = pile.transform().LocalPosition();
    EXPECT_NEAR(engine::Vector3::Distance(local, CineraryCasketMoney::PileSlot(m)), 0.0f, 1e-4f)
        << m;
  }
  // The next family's piles continue the grid: 3 across, then the next row.
  spot.RefreshMoney(5, family);
  game.RunSeconds(CineraryCasketMoney::kArrivalSeconds + 0.02);
  const engine::Vector3 sixth = spot.MoneyList[5]->transform().LocalPosition();
  EXPECT_NEAR(sixth.x, CineraryCasketMoney::kPileAcross, 1e-4f);
  EXPECT_NEAR(sixth.z, 2.0f * CineraryCasketMoney::kPileDeep, 1e-4f);
}

TEST_F(MoneyFlights, ThePlayerWalkingIntoTheUrnSpotCollectsEveryPileTenEach) {
  CineraryCasketMoney& spot = UrnSpot({20.0f, 0.0f, 20.0f});
  spot.RefreshMoney(12, spot.transform().Position());
  game.RunSeconds(0.5);
  const float before = Gold();
  const int buzzes = engine::Handheld::VibrationCount();

  PlayerAt(spot.transform().Position());
  game.Frames(2);
  EXPECT_TRUE(spot.MoneyList.empty());
  EXPECT_EQ(spot.moneyNum, 0);
  EXPECT_EQ(game.Manager().Record().MoneyDic[CineraryCasketMoney::kSavedKey], 0);
  EXPECT_EQ(engine::Handheld::VibrationCount(), buzzes + 1);
  EXPECT_LT(Gold(), before + 120.0f);  // paid as the piles arrive, not at once
  game.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Gold(), before + 120.0f);
  EXPECT_EQ(CoinGains(), (std::vector<std::string>{"120"}));

  // Standing on among nothing, and walking in again to an empty spot, pay nothing more.
  PlayerAway();
  game.Frames(2);
  PlayerAt(spot.transform().Position());
  game.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Gold(), before + 120.0f);
  EXPECT_EQ(CoinGains().size(), 1u);
}

TEST_F(MoneyFlights, AFigureThatIsNotThePlayerCollectsNothing) {
  CineraryCasketMoney& spot = UrnSpot({20.0f, 0.0f, 20.0f});
  spot.RefreshMoney(5, spot.transform().Position());
  game.RunSeconds(0.5);
  engine::Transform& spawn = engine::GameObject::Create("spawn").transform();
  AICharacter* porter = CharacterManager::Instance->CreateAICharacter(&spawn, 0);
  ASSERT_NE(porter, nullptr);
  const float before = Gold();
  porter->transform().SetPosition(spot.transform().Position());
  game.RunSeconds(1.0);
  EXPECT_EQ(spot.MoneyList.size(), 5u);
  EXPECT_FLOAT_EQ(Gold(), before);
  EXPECT_TRUE(CoinGains().empty());
}

TEST_F(MoneyFlights, AnInterfaceCoinPaysOnArrivalAtTheMoneyIconAndGoesBackToThePool) {
  const float before = Gold();
  Dollars* coin = Dollars::Spawn({0.0f, 0.0f, 0.0f}, 10.0f);
  ASSERT_NE(coin, nullptr);
  Dollars* second = Dollars::Spawn({5.0f, 0.0f, 5.0f}, 25.0f);
  ASSERT_NE(second, nullptr);
  game.RunSeconds(Dollars::kFlightSeconds - 0.05);
  EXPECT_FLOAT_EQ(Gold(), before);
  EXPECT_LT(coin->transform().LocalScale().x, 0.5f);
  game.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(Gold(), before + 35.0f);
  EXPECT_FALSE(coin->gameObject().ActiveSelf());
  EXPECT_EQ(coin->transform().LocalScale(), engine::Vector3::One());
}

TEST_F(MoneyFlights, ALoosePileIsNoLongerLooseWhileItFliesAndPaysTenOnce) {
  Money* pile = GameFactory::Instance().CreateProps<Money>("Money");
  ASSERT_NE(pile, nullptr);
  pile->isLogo = true;
  pile->transform().SetPosition({10.0f, 0.0f, 30.0f});
  const float before = Gold();
  PlayerAt(pile->transform().Position());
  game.Frames(2);
  EXPECT_FALSE(pile->isLogo);
  game.RunSeconds(Money::kFlightSeconds + 0.5);  // the player stays where the pile lay
  EXPECT_FLOAT_EQ(Gold(), before + Money::kValue);
  EXPECT_FALSE(pile->gameObject().ActiveSelf());
}

// The player walks into the bank: whole tens fly out as coins, the rest is lost, the bank is
// empty; the label keeps its old amount until the next second's saving.
TEST_F(MoneyFlights, ThePiggyBankPaysWholeTensToThePlayerWalkingInAndNothingWhenEmpty) {
  struct Case {
    float pric;
    float paid;
    std::size_t events;
  };
  for (const Case c : {Case{16.0f, 10.0f, 1u}, Case{0.0f, 0.0f, 0u}, Case{240.0f, 240.0f, 1u}}) {
    auto* bank = GameFactory::Instance().CreateProps<PiggyBank>("PiggyBank");
    ASSERT_NE(bank, nullptr);
    bank->transform().SetPosition({30.0f, 0.0f, 30.0f});
    bank->Pric = c.pric;
    bank->money->SetText(PiggyBank::PriceText(c.pric));
    const float before = Gold();
    const std::size_t sent = CoinGains().size();
    PlayerAt(bank->transform().Position());
    game.Frames(2);
    EXPECT_EQ(bank->Pric, 0.0f) << c.pric;
    EXPECT_EQ(bank->money->Text(), PiggyBank::PriceText(c.pric)) << c.pric;
    game.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Gold() - before, c.paid) << c.pric;
    EXPECT_EQ(CoinGains().size() - sent, c.events) << c.pric;
    PlayerAway();
    game.Frames(2);
    engine::GameObject::Destroy(bank->gameObject());
    game.Frames(1);
  }
}

// The player steps onto one pile of a plot: all twenty fly in, 200 in steps of 10 within
// 0.6 s, reported once; the piles flying through the player collect nothing more.
TEST_F(MoneyFlights, SteppingOnOnePileOfAPlotCollectsTheWholePlotOnce) {
  game.Manager().CreateGravePit(3);
  GravePit& pit = **game.Manager().GravePitDictionary.Find(3);
  pit.RefreshMoney(20);
  const engine::Vector3 last = pit.MoneyList.back()->transform().Position();
  const float before = Gold();
  const int buzzes = engine::Handheld::VibrationCount();
  PlayerAt(last);
  game.Frames(2);
  EXPECT_TRUE(pit.MoneyList.empty());
  EXPECT_EQ(game.Manager().Record().MoneyDic[3], 0);
  game.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Gold(), before + 200.0f);
  EXPECT_EQ(CoinGains(), (std::vector<std::string>{"200"}));
  EXPECT_EQ(engine::Handheld::VibrationCount(), buzzes + 1);
}

// A plot lays out 75 piles at most, however long nobody empties it: the world stays the size it
// was. The piles owed beyond are saved and paid with the shown ones.
TEST_F(MoneyFlights, APlotShowsSeventyFivePilesAndPaysForAllItOwes) {
  game.Manager().CreateGravePit(3);
  GravePit& pit = **game.Manager().GravePitDictionary.Find(3);
  pit.RefreshMoney(60);
  pit.RefreshMoney(20);
  EXPECT_EQ(pit.moneyNum, 80);
  EXPECT_EQ(pit.MoneyList.size(), 75u);
  EXPECT_EQ(game.Manager().Record().MoneyDic[3], 80);
  const float before = Gold();
  PlayerAt(pit.MoneyList.front()->transform().Position());
  game.Frames(2);
  game.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Gold(), before + 800.0f);
  EXPECT_EQ(CoinGains(), (std::vector<std::string>{"800"}));
  EXPECT_EQ(pit.moneyNum, 0);
  EXPECT_EQ(game.Manager().Record().MoneyDic[3], 0);
}

// Piles lie on the plot's grid, ordinary or VIP: the sixteenth starts a second layer right
// over the first pile.
TEST_F(MoneyFlights, APlotsSixteenthPileLiesRightOverItsFirst) {
  for (const int plot : {3, 6}) {
    game.Manager().CreateGravePit(plot);
    GravePit& pit = **game.Manager().GravePitDictionary.Find(plot);
    pit.RefreshMoney(16);
    const engine::Transform& grid = *(GravePit::IsVip(plot) ? pit.my1 : pit.my0);
    auto onGrid = [&](std::size_t m) {
      return grid.InverseTransformPoint(pit.MoneyList[m]->transform().Position());
    };
    const engine::Vector3 first = onGrid(0);
    const engine::Vector3 over = onGrid(15);
    EXPECT_NEAR(engine::Vector3::Distance(over, first + engine::Vector3{0.0f, 0.15f, 0.0f}), 0.0f,
                1e-4f)
        << plot;
    EXPECT_EQ(game.Manager().Record().MoneyDic[plot], 16) << plot;
  }
}

}  // namespace
