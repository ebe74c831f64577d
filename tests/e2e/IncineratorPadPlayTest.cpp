// The long play that reaches the first incinerator, as a player plays it: a new game (the
// starting money, belt 0, plot 0, the first coffin), a return two hours later with the time
// away paid, then the piggy bank, plot 1, both offices, belt 1 and incinerator 0, walked onto
// one after the other; and a stored game where a second incinerator pad opens while the
// first is half paid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "support/HeadlessGame.h"
#include "support/StagedPlay.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StagedPlay;
using testing_support::TempDir;

const JsonValue* IncineratorPad(const JsonValue& dump, int otherId) {
  for (const JsonValue& pad : dump.Find("pads")->AsArray())
    if (pad.Find("kind")->AsString() == "INCINERATOR" && pad.Find("otherId")->AsInt() == otherId)
      return &pad;
  return nullptr;
}

const JsonValue& StoredIncinerator(const JsonValue& dump, std::size_t i) {
  return dump.Find("record")->Find("IncineratorList")->AsArray().at(i);
}

const JsonValue* PadOf(const JsonValue& dump, const std::string& kind, int otherId) {
  for (const JsonValue& pad : dump.Find("pads")->AsArray())
    if (pad.Find("kind")->AsString() == kind && pad.Find("otherId")->AsInt() == otherId)
      return &pad;
  return nullptr;
}

std::int64_t Count(const JsonValue& dump, const char* section, const char* key) {
  const JsonValue* v = dump.Find(section) ? dump.Find(section)->Find(key) : nullptr;
  return v && v->IsInt() ? v->AsInt() : -1;
}

// The saved wallet; -1 before anything is saved.
double SavedGold(const JsonValue& dump) {
  const JsonValue* record = dump.Find("record");
  if (!record || !record->IsObject()) return -1.0;
  return record->Find("currencyData")->Find("gold")->AsDouble();
}

const engine::LocalDateTime kFirstDay{2026, 12, 22, 9, 0, 0};

// Walks onto the pad and stays until it has built its thing.
void Buy(StagedPlay& play, const std::string& kind, int otherId, const std::string& marker) {
  ASSERT_TRUE(play.UntilDump(
      kind + " " + std::to_string(otherId) + "'s pad open",
      [&](const JsonValue& d) { return PadOf(d, kind, otherId); }, 5.0));
  play.Do(R"({"walk_to": ")" + marker + R"("})");
  ASSERT_TRUE(play.UntilDump(
      kind + " " + std::to_string(otherId) + " bought",
      [&](const JsonValue& d) { return !PadOf(d, kind, otherId); }, 60.0));
}

TEST(IncineratorPadPlay, ANewGameIsPlayedOnToItsFirstIncinerator) {
  TempDir dir;
  {
    StagedPlay play(
        {.scene = SceneType::ONE, .newGame = true, .clock = kFirstDay, .dataDir = dir.Str()});
    play.Do(R"({"walk_to": "NewbieMoneypos"})");
    GameData& record = play.Game().Manager().Record();
    ASSERT_TRUE(play.Until(
        "the starting piles collected", [&] { return record.currencyData.gold >= 260.0f; }, 20.0));
    Buy(play, "CONVEYORBELT", 0, "m_ConveyorBeltUIPoint[0]");
    ASSERT_TRUE(play.UntilDump(
        "the tutorial hearse's corpse on the belt",
        [](const JsonValue& d) { return d.Find("player")->Find("isMove")->AsBool(); }, 60.0));
    play.Do(R"({"walk_to": "GameManager/ConveyorBeltManager/ConveyorBelt/CoffinController"})");
    ASSERT_TRUE(play.UntilDump(
        "the first coffin taken",
        [](const JsonValue& d) { return d.Find("player")->Find("coffins")->AsInt() > 0; }, 60.0));
    Buy(play, "BUYCEMETERY", 0, "m_TombstonePos[0]");
    play.Do(R"({"walk_to": "GameManager/CemeteryManager/GravePit/Lv0/CoffinManager"})");
    ASSERT_TRUE(play.UntilDump(
        "the first coffin laid",
        [](const JsonValue& d) { return d.Find("player")->Find("coffins")->AsInt() == 0; }, 20.0));
    play.Run(2.0);
    play.Game().Quit();
  }
  // Two hours away pay the most the time away can; that buys the rest of the way.
  StagedPlay play({.scene = SceneType::ONE,
                   .newGame = false,
                   .clock = kFirstDay.AddSeconds(2 * 3600.0 + 120.0),
                   .dataDir = dir.Str()});
  GameData& record = play.Game().Manager().Record();
  ASSERT_TRUE(play.Until(
      "the time away paid", [&] { return record.currencyData.gold >= 4000.0f; }, 2.0));
  Buy(play, "PIGGYBANK", 0, "PiggyBankUIPos");
  Buy(play, "BUYCEMETERY", 1, "m_TombstonePos[1]");
  Buy(play, "STAFFOFFICE", 0, "staffOfficePoint");
  Buy(play, "BOSSOFFICE", 0, "bossOfficePoint");
  Buy(play, "CONVEYORBELT", 1, "m_ConveyorBeltUIPoint[1]");
  Buy(play, "INCINERATOR", 0, "m_IncineratorPoint[0]");
  play.Run(10.0);
  play.Game().Manager().Record().SaveData();
  const JsonValue end = play.Dump();
  EXPECT_EQ(Count(end, "props", "Incinerator"), 1);
  EXPECT_TRUE(StoredIncinerator(end, 0).Find("isUnlock")->AsBool());
  EXPECT_EQ(StoredIncinerator(end, 0).Find("unlockData")->Find("price")->AsDouble(), 1000.0);
  EXPECT_GE(SavedGold(end), 0.0);
}

// The player half pays incinerator 0, walks off to buy plot 3, which opens incinerator 1's
// pad (its record is appended to the saved list after the first pad was made), and comes back
// to pay incinerator 0 off: every payment lands in incinerator 0's own record.
TEST(IncineratorPadPlay, TheFirstIncineratorIsPaidOffAfterTheSecondPadOpened) {
  TempDir dir;
  {
    GameOptions first;
    first.dataDir = dir.Str();
    HeadlessGame game(first);
    game.Frames(1);
    GameData& d = game.Manager().Record();
    d.ConveyorBeltList = {true, true, false, true};
    d.ConveyorBeltPrice.clear();
    d.CemeteryList[0] = d.CemeteryList[1] = d.CemeteryList[5] = true;
    d.CemeteryPrice.clear();
    d.CemeteryPrice[3] = GameData::UnlockData{};
    d.isPiggyBank = true;
    d.PropsPriceDic["PiggyBank"] = GameData::UnlockData{300.0f};
    d.staffOffice.isStaffOffice = true;
    d.bossOffice.isBossOffice = true;
    d.IncineratorList = {GameData::Incinerator{}};
    d.currencyData.gold = 2000.0f;
    game.Quit();
  }
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  StagedPlay play(options);
  ASSERT_TRUE(play.UntilDump(
      "incinerator 0's pad open, not 1's",
      [](const JsonValue& d) { return IncineratorPad(d, 0) && !IncineratorPad(d, 1); }, 2.0));
  play.Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(play.UntilDump(
      "incinerator 0 part paid",
      [](const JsonValue& d) {
        const JsonValue* pad = IncineratorPad(d, 0);
        return pad && pad->Find("paid")->AsDouble() >= 400.0;
      },
      60.0));
  play.Do(R"({"walk_to": "m_TombstonePos[3]"})");
  ASSERT_TRUE(play.UntilDump(
      "plot 3 bought and incinerator 1's pad open",
      [](const JsonValue& d) { return IncineratorPad(d, 1) != nullptr; }, 60.0));
  play.Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(play.UntilDump(
      "incinerator 0 built",
      [](const JsonValue& d) {
        return !IncineratorPad(d, 0) && d.Find("props")->Find("Incinerator")->AsInt() == 1;
      },
      60.0));
  play.Run(5.0);
  play.Game().Manager().Record().SaveData();
  const JsonValue end = play.Dump();
  EXPECT_TRUE(StoredIncinerator(end, 0).Find("isUnlock")->AsBool());
  EXPECT_EQ(StoredIncinerator(end, 0).Find("unlockData")->Find("price")->AsDouble(), 1000.0);
  EXPECT_FALSE(StoredIncinerator(end, 1).Find("isUnlock")->AsBool());
  EXPECT_EQ(StoredIncinerator(end, 1).Find("unlockData")->Find("price")->AsDouble(), 0.0);
  ASSERT_TRUE(IncineratorPad(end, 1));
  EXPECT_GE(end.Find("record")->Find("currencyData")->Find("gold")->AsDouble(), 0.0);
}

}  // namespace
