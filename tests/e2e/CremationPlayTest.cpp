// The cremation line played as a player would, on the real level, assets, store and navigation
// mesh, through the scenario runner's finger on the stick and checked on the real state dump: a
// stored game with two belts and a plot buys incinerator 0 on its pad, carries coffins from the
// belts into its queue, and watches urns appear, a family served, mourning for 3 s and leaving
// 5 piles on the urn money spot; a restart finds the incinerator standing, its flag and the
// piles kept, its queue and shelf empty.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "props/CoffinController.h"
#include "props/ConveyorBelt.h"
#include "props/Incinerator.h"
#include "props/IncineratorCoffinManager.h"
#include "support/StagedPlay.h"
#include "support/StoredGame.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::StagedPlay;

constexpr double kWalkLimit = 20.0;   // seconds of game time
constexpr double kChainLimit = 90.0;  // hearses, porters, a belt ride

const JsonValue& Member(const JsonValue& v, const char* key) {
  static const JsonValue none;
  const JsonValue* found = v.IsObject() ? v.Find(key) : nullptr;
  return found ? *found : none;
}
const JsonValue& Entry(const JsonValue& v, std::size_t i) {
  static const JsonValue none;
  return v.IsArray() && i < v.AsArray().size() ? v.AsArray()[i] : none;
}
std::size_t Size(const JsonValue& v) { return v.IsArray() ? v.AsArray().size() : 0; }
std::int64_t Int(const JsonValue& v) { return v.IsInt() ? v.AsInt() : -1; }
const JsonValue& Furnace(const JsonValue& d, const char* key) {
  return Member(Entry(Member(d, "incinerators"), 0), key);
}
std::int64_t Carried(const JsonValue& d) { return Int(Member(Member(d, "player"), "coffins")); }
int Mourning(const JsonValue& d) {
  int n = 0;
  const JsonValue& families = Member(d, "urnFamilies");
  for (std::size_t i = 0; i < Size(families); ++i)
    n += Member(Entry(families, i), "state").AsString() == "mourning" ? 1 : 0;
  return n;
}
bool HoldsAnUrn(const JsonValue& d) {
  const JsonValue& families = Member(d, "urnFamilies");
  for (std::size_t i = 0; i < Size(families); ++i)
    if (Member(Entry(families, i), "urn").AsBool()) return true;
  return false;
}

// A stored game of scene ONE past the tutorial: belts 0 and 1 and plot 0 built, incinerator
// 0's pad open and unpaid, $1200.
void StoreGame(const std::string& dataDir) {
  testing_support::StoreRecord(dataDir, SceneType::ONE, testing_support::IncineratorPadRecord());
}

class CremationPlay : public ::testing::Test {
 protected:
  void Start() {
    play = std::make_unique<StagedPlay>(testing_support::GameOptions{
        .scene = SceneType::ONE, .newGame = false, .device = true, .dataDir = data.Str()});
  }
  GameManager& Gm() { return play->Game().Manager(); }
  void WalkInto(const engine::GameObject& volume) { play->WalkInto(volume); }

  testing_support::TempDir data;
  std::unique_ptr<StagedPlay> play;
};

TEST_F(CremationPlay, CoffinsBurnIntoUrnsAFamilyMournsAndLeavesPilesAndARestartKeepsTheLine) {
  StoreGame(data.Str());
  Start();
  play->Game().Frames(1);
  ASSERT_EQ(Size(Member(play->Dump(), "incinerators")), 0u);

  play->Do(R"({"walk_to": "m_IncineratorPoint[0]"})");
  ASSERT_TRUE(play->UntilDump(
      "incinerator 0 bought on its pad",
      [](const JsonValue& d) {
        return Size(Member(d, "incinerators")) == 1 && Size(Member(d, "urnCarriers")) == 1;
      },
      kWalkLimit));
  ASSERT_EQ(Gm().IncineratorList.size(), 1u);
  Incinerator& incinerator = *Gm().IncineratorList[0];
  play->Run(1.0);  // off the pad's spot; the mesh is built again round the incinerator

  // Coffins from the belts' piles into the incinerator's queue, two at a time.
  std::int64_t laid = 0;
  while (laid < 2) {
    ASSERT_TRUE(play->Until(
        "coffins on a belt's pile",
        [&] {
          for (ConveyorBelt* belt : Gm().ConveyorBeltsList)
            if (!belt->coffinController->CoffinStack.empty()) return true;
          return false;
        },
        kChainLimit));
    for (ConveyorBelt* belt : Gm().ConveyorBeltsList)
      if (!belt->coffinController->CoffinStack.empty()) {
        WalkInto(belt->coffinController->gameObject());
        break;
      }
    ASSERT_TRUE(play->UntilDump(
        "coffins taken", [](const JsonValue& d) { return Carried(d) > 0; }, kWalkLimit));
    const std::int64_t carried = Carried(play->Dump());
    WalkInto(incinerator.m_CoffinManager->gameObject());
    ASSERT_TRUE(play->UntilDump(
        "coffins laid in the incinerator", [](const JsonValue& d) { return Carried(d) == 0; },
        kWalkLimit));
    laid += carried;
  }
  play->WalkTo(0.0f, 0.0f);

  ASSERT_TRUE(play->UntilDump(
      "an urn on the shelf or carried",
      [](const JsonValue& d) {
        return Int(Furnace(d, "shelf")) > 0 ||
               Int(Member(Entry(Member(d, "urnCarriers"), 0), "load")) > 0;
      },
      10.0));
  double mourningFrom = -1.0;
  ASSERT_TRUE(play->UntilDump(
      "a family served and mourning",
      [&](const JsonValue& d) {
        if (Mourning(d) > 0) mourningFrom = Member(d, "gameTime").AsDouble();
        return mourningFrom >= 0.0;
      },
      kChainLimit));
  ASSERT_TRUE(play->UntilDump(
      "the mourning over and the piles laid",
      [](const JsonValue& d) { return Int(Member(Member(d, "moneySpots"), "urnPiles")) == 5; },
      5.0));
  JsonValue dump = play->Dump();
  EXPECT_NEAR(Member(dump, "gameTime").AsDouble() - mourningFrom, 3.0, 0.1);
  EXPECT_EQ(Mourning(dump), 0);
  EXPECT_TRUE(HoldsAnUrn(dump));
  ASSERT_TRUE(play->UntilDump(
      "the family gone with its urn",
      [](const JsonValue& d) { return !HoldsAnUrn(d) || Mourning(d) > 0; }, 30.0));
  dump = play->Dump();
  EXPECT_GE(Int(Member(Member(dump, "moneySpots"), "urnPiles")), 5);
  EXPECT_TRUE(
      Member(Entry(Member(Member(dump, "record"), "IncineratorList"), 0), "isUnlock").AsBool());
  const std::int64_t owed = Int(Member(Member(dump, "moneySpots"), "urnOwed"));

  play.reset();  // the app quits mid-line: urns on the shelf or carried, families queueing
  Start();
  play->Game().Frames(2);
  dump = play->Dump();
  ASSERT_EQ(Size(Member(dump, "incinerators")), 1u);
  EXPECT_EQ(Int(Furnace(dump, "queue")), 0);
  EXPECT_EQ(Int(Furnace(dump, "shelf")), 0);
  EXPECT_EQ(Size(Member(dump, "urnCarriers")), 1u);
  EXPECT_EQ(Int(Member(Member(dump, "moneySpots"), "urnOwed")), owed);
  EXPECT_TRUE(
      Member(Entry(Member(Member(dump, "record"), "IncineratorList"), 0), "isUnlock").AsBool());
  bool padOpen = false;
  const JsonValue& pads = Member(dump, "pads");
  for (std::size_t i = 0; i < Size(pads); ++i)
    padOpen |= Member(Entry(pads, i), "kind").AsString() == "INCINERATOR" &&
               Int(Member(Entry(pads, i), "otherId")) == 0;
  EXPECT_FALSE(padOpen);
}

}  // namespace
