// The state dump's burial members on the real program: a stored game's plot with its saved
// piles, the mourners queueing, the piggy bank saving up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "support/DumpJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << text;
  text.replace(at, from.size(), to);
}

TEST(BurialDump, AStoredPlotShowsItsPilesTheMournersQueueAndTheBankSaves) {
  TempDir data;
  ASSERT_EQ(RunProgram(GameBinary(),
                       {"--headless", "--new-game", "--data-dir", data.Str(), "--seconds", "0.5"})
                .exitCode,
            0);
  ProgramResult record =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", data.Str()});
  ASSERT_EQ(record.exitCode, 0) << record.err;
  std::string text = record.out.substr(0, record.out.size() - 1);
  Replace(text, R"("ConveyorBeltList":[false)", R"("ConveyorBeltList":[true)");  // kept
  Replace(text, R"("isPiggyBank":false)", R"("isPiggyBank":true)");
  Replace(text, R"("CemeteryList":[false)", R"("CemeteryList":[true)");
  Replace(text, R"("MoneyDic":{"0":0)", R"("MoneyDic":{"0":7)");
  ASSERT_EQ(RunProgram(GameBinary(), {"settings", "set", "data", text, "--data-dir", data.Str()})
                .exitCode,
            0);

  ProgramResult r = RunProgram(
      GameBinary(), {"--headless", "--data-dir", data.Str(), "--seconds", "4", "--dump", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const engine::JsonValue parsed = testing_support::ParseDump(r);
  ASSERT_TRUE(parsed.IsObject());
  const engine::JsonValue* dump = &parsed;

  const engine::JsonValue& plots = *dump->Find("plots");
  ASSERT_EQ(plots.AsArray().size(), 1u);
  const engine::JsonValue& plot = plots.AsArray()[0];
  EXPECT_EQ(plot.Find("id")->AsInt(), 0);
  EXPECT_FALSE(plot.Find("vip")->AsBool());
  EXPECT_FALSE(plot.Find("burying")->AsBool());
  EXPECT_EQ(plot.Find("queue")->AsInt(), 0);
  EXPECT_FALSE(plot.Find("full")->AsBool());
  EXPECT_EQ(plot.Find("piles")->AsInt(), 7);

  EXPECT_GE(dump->Find("mourners")->Find("waiting")->AsInt(), 5);  // one every half second
  EXPECT_EQ(dump->Find("mourners")->Find("called")->AsInt(), 0);
  const engine::JsonValue& spots = *dump->Find("moneySpots");
  EXPECT_TRUE(spots.Find("urnPiles")->IsNull());        // no incinerator yet
  EXPECT_GE(spots.Find("piggyBank")->AsDouble(), 4.0);  // 2 a second

  // The plot's grave diggers are part of the plot, not staff; every figure is listed by kind
  // with where it stands, and every waiting mourner's ring is listed, not only the last one.
  EXPECT_EQ(dump->Find("figures")->Find("Staff")->AsInt(), 0);
  std::map<std::string, std::int64_t> kinds;
  for (const engine::JsonValue& figure : dump->Find("figureList")->AsArray()) {
    kinds[figure.Find("kind")->AsString()] += 1;
    EXPECT_EQ(figure.Find("position")->AsArray().size(), 3u);
    EXPECT_TRUE(figure.Find("state")->IsString());
  }
  EXPECT_EQ(kinds["player"], 1);
  EXPECT_EQ(kinds["staff"], 0);
  EXPECT_EQ(kinds["mourner"], dump->Find("mourners")->Find("waiting")->AsInt());
  std::size_t rings = 0;
  for (const auto& [path, widget] : dump->Find("panel")->AsObject())
    if (widget.IsArray()) rings = std::max(rings, widget.AsArray().size());
  EXPECT_GE(rings, 2u);
}

}  // namespace
