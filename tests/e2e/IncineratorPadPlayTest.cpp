// The long play that reaches the first incinerator: a game past its belts, plots, piggy bank
// and offices, where the incinerator pads open, and the player walks onto the first one and
// pays it off as a player would.
#include <gtest/gtest.h>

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
    GameData& d = game.Manager().M_GameData();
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
  ASSERT_TRUE(play.UntilDump("incinerator 0's pad open, not 1's", [](const JsonValue& d) {
    return IncineratorPad(d, 0) && !IncineratorPad(d, 1);
  }, 2.0));
  play.Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(play.UntilDump("incinerator 0 part paid", [](const JsonValue& d) {
    const JsonValue* pad = IncineratorPad(d, 0);
    return pad && pad->Find("paid")->AsDouble() >= 400.0;
  }, 60.0));
  play.Do(R"({"walk_to": "m_TombstonePos[3]"})");
  ASSERT_TRUE(play.UntilDump("plot 3 bought and incinerator 1's pad open", [](const JsonValue& d) {
    return IncineratorPad(d, 1) != nullptr;
  }, 60.0));
  play.Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(play.UntilDump("incinerator 0 built", [](const JsonValue& d) {
    return !IncineratorPad(d, 0) && d.Find("props")->Find("Incinerator")->AsInt() == 1;
  }, 60.0));
  play.Run(5.0);
  play.Game().Manager().M_GameData().SaveData();
  const JsonValue end = play.Dump();
  EXPECT_TRUE(StoredIncinerator(end, 0).Find("isUnlock")->AsBool());
  EXPECT_EQ(StoredIncinerator(end, 0).Find("unlockData")->Find("price")->AsDouble(), 1000.0);
  EXPECT_FALSE(StoredIncinerator(end, 1).Find("isUnlock")->AsBool());
  EXPECT_EQ(StoredIncinerator(end, 1).Find("unlockData")->Find("price")->AsDouble(), 0.0);
  ASSERT_TRUE(IncineratorPad(end, 1));
  EXPECT_GE(end.Find("record")->Find("currencyData")->Find("gold")->AsDouble(), 0.0);
}

}  // namespace
