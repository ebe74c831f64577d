// Money is never lost by quitting: a stored game is played from the same start again and
// again, quitting at a moment 0.1 s later each time around a collection, a payment or a
// piggy-bank pay-out, then started again. What the restarted game holds (the wallet, the
// piles lying on plots, the sums paid into pads), with the money the piggy bank still keeps,
// is the same after every quit: whatever was flying at the quit came back as the player's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "core/PointManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "props/GravePit.h"
#include "props/Money.h"
#include "props/PiggyBank.h"
#include "support/HeadlessGame.h"
#include "support/StagedPlay.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StagedPlay;
using testing_support::TempDir;

constexpr int kPilesOnPlot0 = 5;
constexpr float kStartingGold = 100.0f;

// A stored game in scene ONE past its tutorial: plot 0 and belt 0 built, the piggy bank
// standing, five piles lying on plot 0, the pads of plot 1 and belt 1 open and 100 in the
// wallet.
void StoreGame(const TempDir& dir) {
  HeadlessGame first(GameOptions{.dataDir = dir.Str()});
  first.Frames(1);
  GameData& data = first.Manager().Record();
  data.CemeteryList[0] = true;
  data.CemeteryPrice.erase(0);
  data.ConveyorBeltList[0] = true;
  data.ConveyorBeltPrice.erase(0);
  data.CemeteryPrice[1] = {};  // the next plot's pad stands open
  data.ConveyorBeltPrice[1] = {};
  data.isPiggyBank = true;
  data.MoneyDic[0] = kPilesOnPlot0;
  data.currencyData.gold = kStartingGold;
  data.SaveData();
  first.Quit();
}

// Everything of the player's that a save keeps: the wallet, the piles on the plots and what
// the pads have been paid.
float Holdings(const GameData& data) {
  float sum = data.currencyData.gold;
  for (const auto& [plot, piles] : data.MoneyDic)
    if (plot != GameData::kUrnMoneyKey) sum += Money::kValue * static_cast<float>(piles);
  for (const auto& [id, paid] : data.CemeteryPrice) sum += paid.price;
  for (const auto& [id, paid] : data.ConveyorBeltPrice) sum += paid.price;
  for (const auto& [key, paid] : data.PropsPriceDic) sum += paid.price;
  if (data.staffOfficePrice) sum += data.staffOfficePrice->price;
  if (data.bossOfficePrice) sum += data.bossOfficePrice->price;
  for (const auto& incinerator : data.IncineratorList) sum += incinerator.unlockData.price;
  return sum;
}

PiggyBank* Bank(engine::Engine& engine) {
  for (const auto& object : engine.GetWorld().Objects())
    if (auto* bank = object->GetComponent<PiggyBank>()) return bank;
  return nullptr;
}

// Where the player walks in each case, in the started game.
using Target = std::function<std::string(GameManager&)>;

std::string At(engine::Vector3 p) {
  return "[" + std::to_string(p.x) + ", " + std::to_string(p.z) + "]";
}

std::string FirstPileOfPlot0(GameManager& gm) {
  GravePit** pit = gm.GravePitDictionary.Find(0);
  EXPECT_TRUE(pit && !(*pit)->MoneyList.empty()) << "no piles on plot 0";
  return pit && !(*pit)->MoneyList.empty() ? At((*pit)->MoneyList[0]->transform().Position())
                                           : At({});
}

std::string ThePiggyBank(GameManager&) { return R"("PiggyBankPos")"; }

// The open pad nearest the player's start that the wallet cannot pay off.
std::string ADearPad(GameManager& gm) {
  Unlock* nearest = nullptr;
  for (auto& [id, pad] : gm.UnlockDictionary) {
    if (pad->isAdvertising || pad->price <= kStartingGold + 1.0f) continue;
    if (!nearest ||
        pad->transform().Position().Magnitude() < nearest->transform().Position().Magnitude())
      nearest = pad;
  }
  EXPECT_NE(nearest, nullptr) << "no open pad";
  return nearest ? At(nearest->transform().Position()) : At({});
}

// One play of the stored game: the piggy bank is full, the player walks to the target, and
// the game quits at quitAt (or, without one, the play stops once money first moves and says
// when). Gives what the restarted game holds plus what the bank still keeps for the player.
struct Play {
  float kept = 0.0f;
  double firstMove = -1.0;
};

Play PlayOnce(const TempDir& stored, const Target& target, double quitAt) {
  TempDir dir;
  std::filesystem::copy(
      stored.Path(), dir.Path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Play result;
  {
    StagedPlay play(GameOptions{.newGame = false, .dataDir = dir.Str()});
    play.Run(0.5);  // the world is built
    GameManager& gm = play.Game().Manager();
    PiggyBank* bank = Bank(play.Game().Engine());
    EXPECT_NE(bank, nullptr);
    if (!bank) return result;
    bank->Pric = PiggyBank::kMaxPric;
    const float before = Holdings(gm.Record()) + bank->Pric;
    const float gold = gm.Record().currencyData.gold;
    bool paidOut = false;
    play.Do(R"({"walk_to": )" + target(gm) + "}");
    const auto moved = [&] {
      paidOut = paidOut || bank->Pric < PiggyBank::kMaxPric;
      const float live = Holdings(gm.Record()) + (paidOut ? 0.0f : PiggyBank::kMaxPric);
      return gm.GetWallet().InFlight() != 0.0f || gm.Record().currencyData.gold != gold ||
             std::fabs(live - before) > 1e-3f;
    };
    if (quitAt < 0.0) {
      play.Until("money moves", moved, 15.0);
      result.firstMove = play.Now();
      return result;
    }
    play.Until(
        "the quit moment",
        [&] {
          moved();
          return play.Now() >= quitAt - 1e-6;
        },
        quitAt + 1.0);
    result.kept = paidOut ? 0.0f : PiggyBank::kMaxPric;
    play.Game().Quit();
  }
  HeadlessGame again(GameOptions{.newGame = false, .dataDir = dir.Str()});
  result.kept += Holdings(again.Manager().Record());
  return result;
}

// Every play starts from a copy of one stored game.
void Sweep(const Target& target) {
  TempDir stored;
  StoreGame(stored);
  const double first = PlayOnce(stored, target, -1.0).firstMove;
  ASSERT_GT(first, 0.5) << "money never moved";
  const float expected = PlayOnce(stored, target, first - 0.2).kept;
  EXPECT_EQ(expected, kStartingGold + kPilesOnPlot0 * Money::kValue + PiggyBank::kMaxPric);
  for (double at = first - 0.1; at < first + 1.25; at += 0.1)
    EXPECT_FLOAT_EQ(PlayOnce(stored, target, at).kept, expected) << "quit at " << at << " s";
}

TEST(QuitSweep, PilesTakenUpAreKeptByAQuitAtAnyMomentOfTheirFlight) { Sweep(FirstPileOfPlot0); }

TEST(QuitSweep, ThePiggyBanksPayOutIsKeptByAQuitAtAnyMomentOfItsCoinsFlight) {
  Sweep(ThePiggyBank);
}

TEST(QuitSweep, APadBeingPaidKeepsEveryStepEitherInTheWalletOrInThePad) { Sweep(ADearPad); }

}  // namespace
