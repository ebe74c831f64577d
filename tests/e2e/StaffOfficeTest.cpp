// The staff office played as a player would, on the device path with the stand-in ad network:
// walking in opens its panel with the upgrades' prices, a level is bought with money and one
// for a watched ad, walking out closes the panel and the door, and a restart keeps the levels
// and applies them to the workers it hires again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/StoreAccess.h"
#include "core/GameData.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "props/Door.h"
#include "support/StagedPlay.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::StagedPlay;
using testing_support::TempDir;

constexpr const char* kPanel = "Panel_Game/PanelStaffOffice";
constexpr const char* kSpeed = "Panel_Game/PanelStaffOffice/List/StaffSpeed";
constexpr const char* kCount = "Panel_Game/PanelStaffOffice/List/StaffCount";

// Stores a game past its beginning, with belt 0, cemetery 0 and the staff office already owned.
// The 2000 gold is chosen for the purchases below: the speed level at $900 leaves 1100, which is
// less than the $1.2K of the staff count, so that second level has to come from the ad.
void StoreYard(const TempDir& dir) {
  backend::InstallJsonCodec();
  GameData record;
  record.OneGameInit();
  record.oneGame = false;
  record.ConveyorBeltList[0] = true;
  record.CemeteryList[0] = true;
  record.staffOffice.isStaffOffice = true;
  record.currencyData.gold = 2000.0f;
  auto store = app::OpenSettingsStore(dir.Str()).store;
  store->SetString("data", JSONTool::ToText(record));
  // The store here is local to this function; the flush puts the record in the directory before a
  // game opens it for itself.
  store->Flush();
}

// The first play and the restart use these same options, so what differs between them is only what
// the first one saved. With newGame false the stored record is played.
testing_support::GameOptions Stored(const TempDir& dir) {
  return {.scene = SceneType::ONE,
          .newGame = false,
          .device = true,
          .dataDir = dir.Str(),
          .adFill = sdk::AdFill::Fill};
}

// The widget's whole path is one key of "panel"; it is not walked part by part. A missing panel,
// widget or member gives a shared null value instead of a crash. Otherwise the reference points
// into dump, which has to outlive it.
const JsonValue& Widget(const JsonValue& dump, const std::string& path, const char* member) {
  static const JsonValue none;
  const JsonValue* w = dump.Find("panel") ? dump.Find("panel")->Find(path) : nullptr;
  const JsonValue* m = w ? w->Find(member) : nullptr;
  return m ? *m : none;
}
// A missing widget reads as hidden, so waiting for a panel to close tells something only after an
// earlier wait has seen it open under the same path.
bool Shown(const JsonValue& dump, const std::string& path) {
  const JsonValue& v = Widget(dump, path, "shown");
  return v.IsBool() && v.AsBool();
}
// Gives -1 when the level is not in the dump, so that a missing member is not taken for level 0.
std::int64_t Level(const JsonValue& dump, const char* which) {
  const JsonValue* v = dump.Find("upgrades") ? dump.Find("upgrades")->Find(which) : nullptr;
  return v && v->IsInt() ? v->AsInt() : -1;
}
std::size_t Workers(const JsonValue& dump) {
  const JsonValue* w = dump.Find("workers");
  return w && w->IsArray() ? w->AsArray().size() : 0;
}
// Counts the "ad_reward" events whose "ad_scene" is the given one. Events without values or
// without an ad_scene are passed over, but each event must have a name, since it is read
// unchecked.
int AdRewards(const JsonValue& dump, const std::string& scene) {
  int n = 0;
  const JsonValue* events = dump.Find("analytics");
  if (!events) return 0;
  for (const JsonValue& e : events->AsArray()) {
    const JsonValue* values = e.Find("values");
    const JsonValue* s = values ? values->Find("ad_scene") : nullptr;
    if (e.Find("name")->AsString() == "ad_reward" && s && s->AsString() == scene) ++n;
  }
  return n;
}

// Looks in the live world, not in a dump. It throws instead of returning null, so callers can use
// the reference at once and a wrong path fails the test with that path in the message.
engine::GameObject& Find(StagedPlay& play, const char* path) {
  engine::GameObject* o = play.Game().Engine().GetWorld().Find(path);
  if (!o) throw std::runtime_error(std::string("no ") + path);
  return *o;
}

TEST(StaffOfficePlay, UpgradesBoughtInsideTheOfficeAreKeptAndAppliedAfterARestart) {
  TempDir dir;
  StoreYard(dir);
  {
    StagedPlay play(Stored(dir));
    // One worker has to be there before the upgrades, so that the second one seen later can be put
    // down to the bought level.
    play.Until(
        "the first worker is hired", [&] { return Workers(play.Dump()) == 1; }, 5.0);
    const engine::Vector3 reception =
        Find(play, "StaffOfficeBuilding/StaffOffice").transform().Position();
    play.WalkTo(reception.x, reception.z);
    ASSERT_TRUE(play.UntilDump(
        "the panel opens in the office", [](const JsonValue& d) { return Shown(d, kPanel); },
        30.0));
    JsonValue dump = play.Dump();
    EXPECT_EQ(Widget(dump, std::string(kSpeed) + "/Buy/gold_Text", "text").AsString(), "$900");
    EXPECT_EQ(Widget(dump, std::string(kCount) + "/Buy/gold_Text", "text").AsString(), "$1.2K");

    // The pieces join to {"click": "Panel_Game/PanelStaffOffice/List/StaffSpeed/Buy"}.
    play.Do(std::string(R"({"click": ")") + kSpeed + R"(/Buy"})");
    ASSERT_TRUE(play.UntilDump(
        "a level bought with money", [](const JsonValue& d) { return Level(d, "staffSpeed") == 1; },
        2.0));
    play.Do(std::string(R"({"click": ")") + kCount + R"(/Advertise"})");
    // The game gets 0.2 s to act on the click, so that the ad has been asked for before the next
    // step answers it with a reward.
    play.Run(0.2);
    play.Do(R"({"ad": "reward"})");
    ASSERT_TRUE(play.UntilDump(
        "a level got for an ad",
        [](const JsonValue& d) { return Level(d, "staffCount") == 1 && Workers(d) == 2; }, 5.0));
    dump = play.Dump();
    EXPECT_EQ(AdRewards(dump, "staff_count"), 1);
    // 2000 - 900 = 1100: the speed level was paid for, and the one for the ad cost no money.
    EXPECT_FLOAT_EQ(dump.Find("record")->Find("currencyData")->Find("gold")->AsDouble(), 1100.0f);

    // Out through the door: the panel closes, and the door closes once nobody is in it.
    play.Do(R"({"walk_to": "m_BirthPoint"})");
    ASSERT_TRUE(play.UntilDump(
        "the panel closes outside", [](const JsonValue& d) { return !Shown(d, kPanel); }, 30.0));
    play.Run(3.0);
    Door& door = *Find(play, "StaffOfficeBuilding/Door").GetComponent<Door>();
    EXPECT_NEAR(door.left->LocalPosition().x, door.leftStart, 1e-3f);
    EXPECT_NEAR(door.right->LocalPosition().x, door.rightStart, 1e-3f);
    // The game quits and the end of this block destroys it before the second play opens the same
    // directory.
    play.Game().Quit();
  }
  StagedPlay again(Stored(dir));
  again.Run(4.0);  // the saved workers are hired 3 s apart
  const JsonValue dump = again.Dump();
  EXPECT_EQ(Level(dump, "staffSpeed"), 1);
  EXPECT_EQ(Level(dump, "staffCount"), 1);
  // Checked before the loop, which would pass without looking at anything if the list were empty.
  ASSERT_EQ(Workers(dump), 2u);
  for (const JsonValue& w : dump.Find("workers")->AsArray())
    EXPECT_FLOAT_EQ(w.Find("speed")->AsDouble(), 2.5f);
}

// Two figures in the doorway: the first leaving does not close the door on the second.
TEST(OfficeDoor, StaysOpenUntilTheLastFigureHasLeft) {
  TempDir dir;
  StoreYard(dir);
  StagedPlay play(Stored(dir));
  play.Run(1.0);
  Door& door = *Find(play, "StaffOfficeBuilding/Door").GetComponent<Door>();
  // The point is given in the door's own space and turned into a world position, so it lies in the
  // doorway wherever the door stands and however it is turned.
  const engine::Vector3 doorway = door.transform().TransformPoint({0.0f, 1.0f, 1.4f});
  const engine::Vector3 away = doorway + engine::Vector3{-8.0f, 0.0f, 0.0f};
  // Two figure-sized bodies on the figures' layer, moved in and out of the doorway.
  auto body = [&](const char* name) -> engine::GameObject& {
    engine::GameObject& o = engine::GameObject::Create(name);
    o.SetLayer(Door::kFigureLayer);
    o.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1.8f, 0.8f});
    // No frame runs between the creation and this line, so the door first meets the body outside
    // the doorway.
    o.transform().SetPosition(away);
    return o;
  };
  engine::GameObject& a = body("a");
  engine::GameObject& b = body("b");
  a.transform().SetPosition(doorway);
  b.transform().SetPosition(doorway + engine::Vector3{0.0f, 0.0f, 0.5f});
  // The second gives the door time both to notice the bodies and to slide its leaves to the end;
  // the same holds for the runs after each move below.
  play.Run(1.0);
  EXPECT_EQ(door.Inside(), 2);
  EXPECT_NEAR(door.left->LocalPosition().x, door.leftTarget, 1e-3f) << "open";
  // Only the count goes down, from 2 to 1; the leaves must stay at their open target until it
  // reaches 0.
  a.transform().SetPosition(away);
  play.Run(1.0);
  EXPECT_EQ(door.Inside(), 1);
  EXPECT_NEAR(door.left->LocalPosition().x, door.leftTarget, 1e-3f) << "still open for b";
  b.transform().SetPosition(away);
  play.Run(1.0);
  EXPECT_EQ(door.Inside(), 0);
  EXPECT_NEAR(door.left->LocalPosition().x, door.leftStart, 1e-3f) << "closed";
  EXPECT_NEAR(door.right->LocalPosition().x, door.rightStart, 1e-3f);
}

}  // namespace
