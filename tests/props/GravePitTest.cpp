// Grave pits on the headless game: the queue, the burial, the tombstone's pay-out and the
// collection of the plot's piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "characters/WorshipAICharacter.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "props/Coffin.h"
#include "props/GravePit.h"
#include "props/GravePitCoffinManager.h"
#include "props/Money.h"
#include "props/Tombstone.h"
#include "support/HeadlessGame.h"
#include "support/Mourners.h"

namespace {

using testing_support::HeadlessGame;

// Linear scan for the first entry whose key matches. A missing key yields an empty string, so an
// absent event value shows up as a failed comparison in the test rather than as an exception.
std::string ValueOf(const engine::EventValues& values, const std::string& key) {
  for (const auto& [k, v] : values)
    if (k == key) return v;
  return "";
}

class GravePitGame : public ::testing::Test {
 protected:
  GravePitGame() : game(Options()) { game.Frames(2); }

  static testing_support::GameOptions Options() {
    testing_support::GameOptions o;
    o.device = true;  // analytics reach the stand-in tracker
    return o;
  }

  // Builds a pit by hand, without the level's anchor or routes. Pits stand 6 apart along x, so id
  // 3 lands at x = 58. Saved piles are already present when this returns, so a test that wants
  // them must write MoneyDic first.
  GravePit& MakePit(int id) {
    GravePit* pit = GameFactory::Instance().CreateProps<GravePit>("GravePit");
    if (!pit) throw std::runtime_error("the GravePit template carries no GravePit behaviour");
    pit->transform().SetPosition({40.0f + 6.0f * static_cast<float>(id), 0.0f, 40.0f});
    pit->Init(id);
    game.Manager().GravePitDictionary.Set(id, pit);
    return *pit;
  }
  // The plot as world construction builds it: on its anchor of the level, on its routes.
  GravePit& BuildPlot(int id) {
    game.Manager().CreateGravePit(id);
    GravePit* const* pit = game.Manager().GravePitDictionary.Find(id);
    // Find gives a pointer to the stored pointer, so a missing entry and a null entry are checked
    // separately before the double dereference.
    if (!pit || !*pit) throw std::runtime_error("plot " + std::to_string(id) + " was not built");
    return **pit;
  }
  // No mourner comes in or waits.
  static void ClearMourners() { testing_support::ClearMourners(); }
  // Only active objects count, so a mourner drops out of the result once it is deactivated, even
  // if its tombstoneID still names the plot.
  std::vector<WorshipAICharacter*> MournersOf(int plot) {
    std::vector<WorshipAICharacter*> found;
    for (const auto& object : game.Engine().GetWorld().Objects())
      if (object->ActiveInHierarchy())
        if (auto* mourner = object->GetComponent<WorshipAICharacter>())
          if (mourner->tombstoneID == plot) found.push_back(mourner);
    return found;
  }
  // Uses the Coffin behaviour the created object already carries and adds one only when there is
  // none.
  static Coffin& MakeCoffin() {
    engine::GameObject& object = GameFactory::Instance().CreateCharacter("Coffin");
    if (Coffin* c = object.GetComponent<Coffin>()) return *c;
    return object.AddComponent<Coffin>();
  }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }
  float Gold() { return game.Manager().Record().currencyData.gold; }

  HeadlessGame game;
};

// The expected counts equal a base times the bonus with the fraction dropped: base 6 for an
// ordinary plot, 9 boosted, 10 for VIP, 15 VIP boosted. At bonus 1.5 a boosted ordinary plot gives
// 9 * 1.5 = 13.5, hence 13.
TEST(TombstonePayOut, PilesPerBurialFollowTheGoldLevelTable) {
  const float bonus[] = {1.0f, 1.2f, 1.5f, 1.8f, 2.0f, 2.5f};
  const int ordinary[] = {6, 7, 9, 10, 12, 15};
  const int ordinaryBoost[] = {9, 10, 13, 16, 18, 22};
  const int vip[] = {10, 12, 15, 18, 20, 25};
  const int vipBoost[] = {15, 18, 22, 27, 30, 37};
  for (int lv = 0; lv < 6; ++lv) {
    EXPECT_EQ(Tombstone::PilesFor(bonus[lv], false, false), ordinary[lv]) << lv;
    EXPECT_EQ(Tombstone::PilesFor(bonus[lv], false, true), ordinaryBoost[lv]) << lv;
    EXPECT_EQ(Tombstone::PilesFor(bonus[lv], true, false), vip[lv]) << lv;
    EXPECT_EQ(Tombstone::PilesFor(bonus[lv], true, true), vipBoost[lv]) << lv;
  }
}

// The column is m % 5 (-0.43 in x each), the row is m / 5 % 3 (-0.69 in z each) and the layer is m
// / 15 (0.15 in y each). Pile 31 is layer 2, row 0, column 1, hence (-0.43, 0.3, 0).
TEST(PileGrid, PlotPilesLieFiveAcrossThreeDeepInLayersOfFifteen) {
  struct Case {
    int m;
    engine::Vector3 slot;
  };
  for (const Case& c :
       {Case{0, {0, 0, 0}}, Case{4, {-1.72f, 0, 0}}, Case{5, {0, 0, -0.69f}},
        Case{14, {-1.72f, 0, -1.38f}}, Case{15, {0, 0.15f, 0}}, Case{31, {-0.43f, 0.3f, 0}}}) {
    const engine::Vector3 s = GravePit::PileSlot(c.m);
    EXPECT_NEAR(s.x, c.slot.x, 1e-5f) << c.m;
    EXPECT_NEAR(s.y, c.slot.y, 1e-5f) << c.m;
    EXPECT_NEAR(s.z, c.slot.z, 1e-5f) << c.m;
  }
}

TEST_F(GravePitGame, BuriesTheLastCoffinLaidDownFirstAndTheNextWaitsForThePayOut) {
  ClearMourners();
  GravePit& pit = MakePit(0);
  ASSERT_NE(pit.m_GravePitCoffinManager, nullptr);
  GravePitCoffinManager& queue = *pit.m_GravePitCoffinManager;
  std::vector<Coffin*> carried;
  carried.reserve(5);
  for (int i = 0; i < 5; ++i) carried.push_back(&MakeCoffin());
  const std::vector<Coffin*> laid(carried.rbegin(), carried.rend());  // top of the carry first
  // Each call moves one coffin, taken from the back of carried, so five calls empty the carry in
  // reverse order.
  for (int i = 0; i < 5; ++i) queue.AddCoffin(carried, Player(), false);
  ASSERT_EQ(queue.CoffinStack, laid);

  game.Frames(1);
  EXPECT_TRUE(pit.isBury);
  EXPECT_EQ(queue.CoffinStack.size(), 4u);
  EXPECT_EQ(queue.CoffinStack.back(), laid[3]);  // laid[4], the last laid, went first

  // With no mourner waiting the tombstone looks for 10 s, then pays out 6.5 s later.
  game.RunSeconds(8.0);
  EXPECT_TRUE(pit.isBury);
  EXPECT_EQ(queue.CoffinStack.size(), 4u);
  // The wait and the pay-out delay add up to about 16.5 s. Some 8 s have already run, so the
  // pay-out is due well inside this limit.
  ASSERT_TRUE(game.RunUntil([&] { return pit.moneyNum > 0; }, 15.0));
  EXPECT_EQ(pit.moneyNum, 6);  // gold level 0, ordinary plot
  game.Frames(2);
  EXPECT_TRUE(pit.isBury);  // the next coffin is on its way
  EXPECT_EQ(queue.CoffinStack.size(), 3u);
}

// The tombstone calls one to three waiting mourners along the plot's route; they mourn
// together on their spots, the plot is paid 6.5 s later and they walk off to the pool.
TEST_F(GravePitGame, CalledMournersWorshipTogetherThenThePlotIsPaidAndTheyLeave) {
  // Uses BuildPlot because mourners need the plot's routes to reach it, and leaves the waiting
  // mourners in place.
  GravePit& pit = BuildPlot(0);
  std::vector<Coffin*> carried = {&MakeCoffin()};
  pit.m_GravePitCoffinManager->AddCoffin(carried, Player(), false);

  std::set<WorshipAICharacter*> called;
  std::size_t mourningTogether = 0;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        // The predicate also records: each poll adds the mourners seen to called and keeps the
        // highest number worshipping at once. The two totals match only if everyone called was
        // worshipping in the same poll.
        std::size_t mourning = 0;
        for (WorshipAICharacter* mourner : MournersOf(0)) {
          called.insert(mourner);
          if (mourner->m_State == CharacterState::WORSHIP) ++mourning;
        }
        mourningTogether = std::max(mourningTogether, mourning);
        return pit.moneyNum > 0;
      },
      90.0));
  ASSERT_GE(called.size(), 1u);
  EXPECT_LE(called.size(), 3u);
  EXPECT_EQ(mourningTogether, called.size());
  EXPECT_EQ(pit.moneyNum, 6);
  // The only coffin has been buried and paid for, so no next burial keeps the flag set.
  EXPECT_FALSE(pit.isBury);
  EXPECT_TRUE(game.RunUntil([&] { return MournersOf(0).empty(); }, 60.0));
}

// m_Count is the queue's capacity, not its present length; the queue is empty here. With two
// columns, slot 3 is row 3 / 2 = 1 and column 3 % 2 = 1, giving y 0.5 and z -0.8. In a single
// column it is simply 3 * 0.5 = 1.5 high.
TEST_F(GravePitGame, TheQueueSlotsFormTwoColumnsAtSixteenAndOneOtherwise) {
  GravePit& pit = MakePit(1);
  GravePitCoffinManager& queue = *pit.m_GravePitCoffinManager;
  const engine::Vector3 anchor = queue.pos_Transform->Position();
  const engine::Vector3 s3 = queue.Slot(3);
  EXPECT_NEAR(s3.y - anchor.y, 0.5f, 1e-5f);
  EXPECT_NEAR(s3.z - anchor.z, -0.8f, 1e-5f);
  queue.m_Count = 15;
  const engine::Vector3 single = queue.Slot(3);
  EXPECT_NEAR(single.y - anchor.y, 1.5f, 1e-5f);
  EXPECT_NEAR(single.z - anchor.z, 0.0f, 1e-5f);
}

TEST_F(GravePitGame, AFullQueueShowsItsMarkerAndTakesNoMore) {
  GravePit& pit = MakePit(2);
  GravePitCoffinManager& queue = *pit.m_GravePitCoffinManager;
  // A capacity of two lets the second coffin fill the queue. No frame runs in this test, so the
  // flag and marker must change within AddCoffin and GetCoffin themselves, and the pit gets no
  // step in which to take a coffin.
  queue.m_Count = 2;
  std::vector<Coffin*> carried{&MakeCoffin(), &MakeCoffin()};
  queue.AddCoffin(carried, Player(), false);
  EXPECT_FALSE(queue.isMax);
  queue.AddCoffin(carried, Player(), false);
  EXPECT_TRUE(queue.isMax);
  EXPECT_TRUE(queue.max_Obj->ActiveSelf());
  queue.GetCoffin();
  EXPECT_FALSE(queue.isMax);
  EXPECT_FALSE(queue.max_Obj->ActiveSelf());
}

TEST_F(GravePitGame, TouchingOnePileCollectsThePlotTenEachAndSavesTheEmptyPlot) {
  GravePit& pit = MakePit(3);
  pit.RefreshMoney(20);
  EXPECT_EQ(game.Manager().Record().MoneyDic[3], 20);
  ASSERT_EQ(pit.MoneyList.size(), 20u);
  const float before = Gold();
  const int vibrations = engine::Handheld::VibrationCount();

  // The saved count and the pile list are cleared within this call, while the gold is checked only
  // after 0.7 s. Twenty piles at ten each make the 200, with a single vibration for the whole
  // plot.
  pit.AddMoney(Player());
  EXPECT_EQ(game.Manager().Record().MoneyDic[3], 0);
  EXPECT_TRUE(pit.MoneyList.empty());
  EXPECT_EQ(engine::Handheld::VibrationCount(), vibrations + 1);
  game.RunSeconds(0.7);
  EXPECT_FLOAT_EQ(Gold(), before + 200.0f);

  // Other events may have been sent too, so only coin_gain is counted. One event must cover the
  // whole collection, not one per pile.
  int coinGains = 0;
  for (const auto& e : game.Services().Tracker().Sent()) {
    if (e.name != "coin_gain") continue;
    ++coinGains;
    EXPECT_EQ(ValueOf(e.values, "coin_gain_value"), "200");
    EXPECT_EQ(ValueOf(e.values, "coin_gain_source"), "income");
  }
  EXPECT_EQ(coinGains, 1);
}

TEST_F(GravePitGame, APlotShowsItsSavedPilesAfterARestart) {
  // Must be set before MakePit, which lays out the saved piles while building the pit.
  game.Manager().Record().MoneyDic[4] = 7;
  GravePit& pit = MakePit(4);
  EXPECT_EQ(pit.moneyNum, 7);
  EXPECT_EQ(pit.MoneyList.size(), 7u);
  const engine::Vector3 first = pit.MoneyList[0]->transform().Position();
  const engine::Vector3 sixth = pit.MoneyList[5]->transform().Position();
  // Index 5 is the first pile of the second row, so it lies one row step behind index 0.
  EXPECT_NEAR((sixth - first).z, -0.69f, 1e-4f);
}

}  // namespace
