// What a payment changes during play, seen as the player sees it: the doctor's pad comes with
// the third belt without waiting for a restart, and the world-map control stays in scene TWO
// whatever the wallet does.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/Transform.h"
#include "support/HeadlessGame.h"
#include "support/StagedPlay.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::StagedPlay;
using testing_support::TempDir;

// Objects of that template standing in the world.
int Standing(engine::Engine& engine, const std::string& name) {
  int count = 0;
  for (const auto& object : engine.GetWorld().Objects())
    if (object->Name() == name && object->ActiveInHierarchy()) ++count;
  return count;
}

bool WorldButtonShown(const JsonValue& dump) {
  const JsonValue* panel = dump.Find("panel");
  const JsonValue* button = panel ? panel->Find("Panel_Game/m_WorldButton") : nullptr;
  const JsonValue* shown = button ? button->Find("shown") : nullptr;
  return shown && shown->AsBool();
}

std::string WalkOnto(const Unlock& pad) {
  const engine::Vector3 p = pad.transform().Position();
  return R"({"walk_to": [)" + std::to_string(p.x) + ", " + std::to_string(p.z) + "]}";
}

Unlock* OpenPad(GameManager& gm, EventType kind, int otherId) {
  for (auto& [id, pad] : gm.UnlockDictionary)
    if (pad->eventType == kind && pad->otherId == otherId) return pad;
  return nullptr;
}

TEST(PaymentsInPlay, BuyingTheThirdBeltPlacesTheDoctorsPadAtOnce) {
  TempDir dir;
  {
    HeadlessGame first(GameOptions{.dataDir = dir.Str()});
    first.Frames(1);
    GameData& data = first.Manager().Record();
    data.CemeteryList[0] = true;
    data.CemeteryPrice.erase(0);
    for (std::size_t belt : {0u, 1u}) {
      data.ConveyorBeltList[belt] = true;
      data.ConveyorBeltPrice.erase(static_cast<int>(belt));
    }
    data.ConveyorBeltPrice[2] = {};
    data.ScheduleList[2] = 2;  // the task list counted the two belts as they were bought
    data.currencyData.gold = 20000.0f;
    data.SaveData();
    first.Quit();
  }
  StagedPlay play(GameOptions{.newGame = false, .dataDir = dir.Str()});
  play.Run(0.5);
  EXPECT_EQ(Standing(play.Game().Engine(), "Doktor_AD"), 0);
  Unlock* pad = OpenPad(play.Game().Manager(), EventType::CONVEYORBELT, 2);
  ASSERT_NE(pad, nullptr) << "belt 2's pad is not open";
  play.Do(WalkOnto(*pad));
  ASSERT_TRUE(play.Until(
      "belt 2 bought", [&] { return play.Game().Manager().Record().ConveyorBeltList[2]; }, 30.0));
  play.Run(0.1);
  EXPECT_EQ(Standing(play.Game().Engine(), "Doktor_AD"), 1);
}

// A new game in scene TWO has the control from the start (the way back to scene ONE); taking
// up the starting money and paying it into the cheapest pad leaves it there.
TEST(PaymentsInPlay, InSceneTwoTheWorldButtonStaysThroughPayments) {
  StagedPlay play(GameOptions{.scene = SceneType::TWO});
  play.Run(1.0);
  GameManager& gm = play.Game().Manager();
  EXPECT_TRUE(WorldButtonShown(play.Dump()));
  play.Do(R"({"walk_to": "NewbieMoneypos"})");
  ASSERT_TRUE(play.Until(
      "the starting money taken up",
      [&] { return gm.Record().currencyData.gold >= 260.0f && gm.GetWallet().InFlight() == 0.0f; },
      30.0));
  EXPECT_TRUE(WorldButtonShown(play.Dump()));
  const float before = gm.Record().currencyData.gold;
  Unlock* pad = nullptr;
  for (auto& [id, open] : gm.UnlockDictionary)
    if (!open->isAdvertising && (!pad || open->price < pad->price)) pad = open;
  ASSERT_NE(pad, nullptr) << "no pad to pay";
  play.Do(WalkOnto(*pad));
  ASSERT_TRUE(play.Until(
      "a payment", [&] { return gm.Record().currencyData.gold < before - 1.0f; }, 30.0));
  EXPECT_TRUE(WorldButtonShown(play.Dump()));
  play.Run(3.0);
  EXPECT_TRUE(WorldButtonShown(play.Dump()));
}

}  // namespace
