// A new player buys the first plot through its dialog on the real level, as a player would:
// the scenario's finger taps the plot's pad, the dialog asks, the confirm control buys; the
// pad is gone, the plot stands once (walking where the pad was buys nothing more), the money
// and the reports went once. Then the belt's pad is tapped and its dialog declined.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Json.h"
#include "support/StagedPlay.h"
#include "support/StoredGame.h"

namespace {

using engine::JsonValue;
using testing_support::At;
using testing_support::Pad;
using testing_support::Size;
using testing_support::StagedPlay;

constexpr double kLimit = 20.0;  // game seconds a stage may take

std::string Text(const JsonValue& v) { return v.IsString() ? v.AsString() : "(not a text)"; }
std::string Gold(const JsonValue& d) {
  return Text(At(d, {"panel", "Panel_Game/TopBar/Gold_Text", "text"}));
}

// "[x, z]" of a pad's position, or of a spot that many metres toward -z of it, for a
// scenario step.
std::string GroundOf(const JsonValue& pad, double before = 0.0) {
  const auto& p = pad.Find("position")->AsArray();
  char text[64];
  std::snprintf(text, sizeof text, "[%.3f, %.3f]", p[0].AsDouble(), p[2].AsDouble() - before);
  return text;
}

int Count(const JsonValue& dump, const std::string& event) {
  int n = 0;
  const JsonValue& all = At(dump, {"analytics"});
  for (std::size_t i = 0; i < Size(all); ++i)
    if (all.AsArray()[i].Find("name")->AsString() == event) ++n;
  return n;
}

bool Open(const JsonValue& d, const char* dialog) {
  return Text(At(d, {"dialog", "open"})) == dialog;
}

TEST(PurchaseDialogPlay, ATappedPadsDialogBuysThePlotOnceThroughThePad) {
  StagedPlay play({.scene = SceneType::ONE, .newGame = true, .device = true});
  play.Do(R"({"walk_to": "NewbieMoneypos"})");
  ASSERT_TRUE(play.UntilDump(
      "the starting piles collected", [](const JsonValue& d) { return Gold(d) == "$260"; },
      kLimit));
  const JsonValue before = play.Dump();
  const JsonValue* plotPad = Pad(before, "BUYCEMETERY", 0);
  const JsonValue* beltPad = Pad(before, "CONVEYORBELT", 0);
  ASSERT_TRUE(plotPad && beltPad);
  const std::string plotAt = GroundOf(*plotPad);
  const std::string beltAt = GroundOf(*beltPad);
  const std::string nearBelt = GroundOf(*beltPad, -3.0);
  const int spendsBefore = Count(before, "coin_spend");

  // Near the plot's pad, not on it: the camera shows it.
  play.Do(R"({"walk_to": )" + GroundOf(*plotPad, 3.0) + "}");
  play.Run(3.0);
  play.Do(R"({"tap": )" + plotAt + "}");
  ASSERT_TRUE(play.UntilDump(
      "the plot's dialog opened by the tap",
      [](const JsonValue& d) { return Open(d, "Panel_GraveyardPurchase"); }, 1.0));
  JsonValue asked = play.Dump();
  EXPECT_EQ(Text(At(asked, {"dialog", "question"})), "是否要解锁1号墓地?");
  EXPECT_FALSE(At(asked, {"player", "isMove"}).AsBool()) << "the dialog holds the player";

  play.Do(R"({"click": "Panel_Game/Panel_GraveyardPurchase/BuyBut"})");
  ASSERT_TRUE(play.UntilDump(
      "the plot dug and built",
      [](const JsonValue& d) { return Size(At(d, {"plots"})) == 1 && !Pad(d, "BUYCEMETERY", 0); },
      kLimit));
  JsonValue bought = play.Dump();
  EXPECT_TRUE(At(bought, {"dialog", "open"}).IsNull());
  EXPECT_EQ(Gold(bought), "$160");
  EXPECT_EQ(Count(bought, "coin_spend"), spendsBefore + 1);
  EXPECT_TRUE(At(bought, {"record", "CemeteryList"}).AsArray()[0].AsBool()) << "saved";

  // Standing where the pad was buys nothing more.
  play.Do(R"({"walk_to": )" + plotAt + "}");
  play.Run(4.0);
  JsonValue after = play.Dump();
  EXPECT_EQ(Size(At(after, {"plots"})), 1u);
  EXPECT_EQ(Gold(after), "$160");
  EXPECT_EQ(Count(after, "coin_spend"), spendsBefore + 1);
  EXPECT_TRUE(At(after, {"player", "isMove"}).AsBool());

  // The belt's dialog, declined: nothing changes and the player walks on.
  play.Do(R"({"walk_to": )" + nearBelt + "}");
  play.Run(6.0);
  play.Do(R"({"tap": )" + beltAt + "}");
  ASSERT_TRUE(play.UntilDump(
      "the belt's dialog opened by the tap",
      [](const JsonValue& d) { return Open(d, "Panel_ConveyorBeltPurchase"); }, 1.0));
  play.Do(R"({"click": "Panel_Game/Panel_ConveyorBeltPurchase/NoBuyBut"})");
  play.Run(0.2);
  JsonValue declined = play.Dump();
  EXPECT_TRUE(At(declined, {"dialog", "open"}).IsNull());
  EXPECT_TRUE(At(declined, {"player", "isMove"}).AsBool());
  EXPECT_TRUE(Pad(declined, "CONVEYORBELT", 0));
  EXPECT_EQ(Gold(declined), "$160");
}

}  // namespace
