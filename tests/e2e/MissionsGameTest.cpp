// The missions played as a player meets them, through the real input path on the real level,
// store and navigation mesh: the first plot's mission claimed from the task list, and the
// doctor's pad that comes with the third belt bought in a running game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/World.h"
#include "support/HeadlessGame.h"
#include "support/StagedPlay.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::StagedPlay;

constexpr double kWalkLimit = 25.0;  // game seconds for a walk and a pad's payment

const JsonValue& Member(const JsonValue& v, const char* key) {
  static const JsonValue none;
  const JsonValue* found = v.IsObject() ? v.Find(key) : nullptr;
  return found ? *found : none;
}

const std::vector<JsonValue>& List(const JsonValue& v) {
  static const std::vector<JsonValue> none;
  return v.IsArray() ? v.AsArray() : none;
}

std::string Text(const JsonValue& v) { return v.IsString() ? v.AsString() : ""; }

std::string Gold(const JsonValue& dump) {
  return Text(Member(Member(Member(dump, "panel"), "Panel_Game/TopBar/Gold_Text"), "text"));
}

const JsonValue& Rows(const JsonValue& dump) { return Member(Member(dump, "missions"), "rows"); }

// The first row of the list that matches chain and target, or null.
const JsonValue* Row(const JsonValue& dump, const std::string& chain, int target) {
  for (const JsonValue& row : List(Rows(dump)))
    if (Text(Member(row, "chain")) == chain && Member(row, "target").AsInt() == target) return &row;
  return nullptr;
}

std::vector<const JsonValue*> Events(const JsonValue& dump, const std::string& name) {
  std::vector<const JsonValue*> found;
  for (const JsonValue& e : List(Member(dump, "analytics")))
    if (Text(Member(e, "name")) == name) found.push_back(&e);
  return found;
}

bool Shown(const JsonValue& dump, const char* path) {
  const JsonValue& shown = Member(Member(Member(dump, "panel"), path), "shown");
  return shown.IsBool() && shown.AsBool();
}

bool Built(const JsonValue& dump, const char* list, int id) {
  const auto& built = List(Member(Member(dump, "record"), list));
  return static_cast<std::size_t>(id) < built.size() &&
         built[static_cast<std::size_t>(id)].AsBool();
}

// The doctor standing in the yard (he is a pad, not a figure the dump counts).
std::int64_t DoctorPads(const engine::World& world) {
  std::int64_t n = 0;
  for (const auto& object : world.Objects())
    n += object->Name() == "Doktor_AD" && object->ActiveInHierarchy() ? 1 : 0;
  return n;
}

// A new player buys the first plot: its mission turns claimable, the player opens the list
// from the shortcut and claims 50, which flies into the wallet as five coins.
TEST(MissionsGame, TheFirstPlotsMissionIsClaimedFromTheTaskList) {
  StagedPlay play({.scene = SceneType::ONE, .newGame = true, .device = true});
  play.Do(R"({"walk_to": "NewbieMoneypos"})");
  ASSERT_TRUE(play.UntilDump(
      "the starting piles collected", [](const JsonValue& d) { return Gold(d) == "$260"; },
      kWalkLimit));
  play.Do(R"({"walk_to": "m_TombstonePos[0]"})");
  ASSERT_TRUE(play.UntilDump(
      "cemetery 0 built", [](const JsonValue& d) { return Built(d, "CemeteryList", 0); },
      kWalkLimit));
  JsonValue dump = play.Dump();
  EXPECT_EQ(Gold(dump), "$160");
  ASSERT_FALSE(List(Rows(dump)).empty());
  const JsonValue& top = List(Rows(dump)).front();
  EXPECT_EQ(Text(Member(top, "chain")), "Cemetery");
  EXPECT_TRUE(Member(top, "claimable").AsBool());
  EXPECT_EQ(Member(top, "progress").AsInt(), 1);
  const auto& shortcuts = List(Member(Member(dump, "missions"), "shortcuts"));
  ASSERT_FALSE(shortcuts.empty());
  EXPECT_EQ(Text(Member(shortcuts.front(), "text")), "Build cemeteries √");

  play.Do(R"({"click": "Panel_Game/TaskButton_Transform/TaskButton"})");
  ASSERT_TRUE(play.UntilDump(
      "the task list opened from the shortcut",
      [](const JsonValue& d) { return Shown(d, "Panel_Game/TaskListPanel"); }, 1.0));
  play.Do(R"({"click": "Panel_Game/TaskListPanel/Task_Transform/TaskItem/M_Button"})");
  ASSERT_TRUE(play.UntilDump(
      "the award in the wallet", [](const JsonValue& d) { return Gold(d) == "$210"; }, 3.0));
  dump = play.Dump();
  const auto missions = Events(dump, "complete_mission");
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(Text(Member(Member(*missions.front(), "values"), "Build cemeteries")),
            "Build cemeteries1");
  bool paidAsMission = false;
  for (const JsonValue* gain : Events(dump, "coin_gain")) {
    const JsonValue& values = Member(*gain, "values");
    if (Text(Member(values, "coin_gain_source")) == "mission") {
      paidAsMission = true;
      EXPECT_EQ(Text(Member(values, "coin_gain_value")), "50");
      EXPECT_EQ(Text(Member(values, "level_mission")), "Build cemeteries1");
    }
  }
  EXPECT_TRUE(paidAsMission);
  EXPECT_EQ(Text(Member(Member(dump, "settings"), "TaskName")), "Build cemeteries1");
  // The chain's next mission is on the list, undone, and the claimed one is gone.
  EXPECT_FALSE(Row(dump, "Cemetery", 1));
  const JsonValue* next = Row(dump, "Cemetery", 3);
  ASSERT_TRUE(next);
  EXPECT_EQ(Member(*next, "progress").AsInt(), 1);
  EXPECT_FALSE(Member(*next, "claimable").AsBool());
  play.Run(1.0);
  EXPECT_EQ(Gold(play.Dump()), "$210");  // nothing more lands
}

// Two belts stand (counted when they were bought); buying a third from its pad puts up the doctor's
// pad in the same frame.
TEST(MissionsGame, TheDoctorsPadComesWithTheThirdBeltBought) {
  testing_support::TempDir dir;
  {
    testing_support::HeadlessGame first({.dataDir = dir.Str()});
    first.Frames(2);
    GameData& d = first.Manager().Record();
    d.CemeteryList[0] = true;
    d.ConveyorBeltList[0] = d.ConveyorBeltList[2] = true;
    d.staffOffice.isStaffOffice = true;
    d.ConveyorBeltPrice[1] = GameData::UnlockData{0.0f};  // its pad opened with the office
    d.currencyData.gold = 2000.0f;
    // The belts were counted as they were bought.
    d.ScheduleList[2] = 2;
    d.SaveData();
    first.Quit();
  }
  StagedPlay play({.scene = SceneType::ONE, .newGame = false, .dataDir = dir.Str()});
  play.Run(0.5);
  ASSERT_EQ(DoctorPads(play.Game().Engine().GetWorld()), 0);
  play.Do(R"({"walk_to": "m_ConveyorBeltUIPoint[1]"})");
  ASSERT_TRUE(play.Until(
      "belt 1 built", [&] { return play.Game().Manager().Record().ConveyorBeltList[1]; },
      kWalkLimit));
  const JsonValue dump = play.Dump();
  EXPECT_EQ(DoctorPads(play.Game().Engine().GetWorld()), 1);
  EXPECT_EQ(Member(Member(Member(dump, "missions"), "counters"), "ConveyorBelt").AsInt(), 3);
}

}  // namespace
