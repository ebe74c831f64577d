// A new game in the second scene on the real program: the starting money without the
// tutorial, and the hearse timer running from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DumpJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using engine::JsonValue;
using testing_support::GameBinary;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

const JsonValue& Member(const JsonValue& object, const std::string& key) {
  static const JsonValue none;
  const JsonValue* found = object.Find(key);
  EXPECT_TRUE(found) << "no member " << key;
  return found ? *found : none;
}

TEST(SceneTwoStart, ANewGameGetsTheMoneyNoGuideLineAndItsFirstHearsesAtThreeSeconds) {
  struct Case {
    const char* seconds;
    std::size_t hearses;
  };
  for (const Case& c : {Case{"2.9", 0}, Case{"3.1", 2}}) {
    SCOPED_TRACE(c.seconds);
    TempDir data;
    // As on a device, so that the analytics events are sent (and dumped).
    const ProgramResult r =
        RunProgram(GameBinary(), {"--headless", "--device", "--scene", "two", "--new-game",
                                  "--data-dir", data.Str(), "--seconds", c.seconds, "--dump", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const JsonValue dump = testing_support::ParseDump(r);
    EXPECT_EQ(Member(dump, "scene").AsString(), "TWO");
    EXPECT_EQ(Member(Member(dump, "props"), "Money").AsInt(), 26);
    EXPECT_EQ(Member(Member(dump, "props"), "LineEffet").AsInt(), 0);
    EXPECT_TRUE(Member(dump, "analytics").AsArray().empty());  // no "start_tutorial"

    const JsonValue::Array& hearses = Member(dump, "hearses").AsArray();
    ASSERT_EQ(hearses.size(), c.hearses);
    for (const JsonValue& hearse : hearses) {
      EXPECT_TRUE(Member(hearse, "moving").AsBool());
      EXPECT_EQ(Member(hearse, "corpsesLeft").AsInt(), 6);
    }
    // Its own record under its own keys; the first scene's game is not touched.
    const JsonValue& settings = Member(dump, "settings");
    EXPECT_TRUE(settings.Find("Newdata") && settings.Find("NewTime"));
    EXPECT_FALSE(settings.Find("data") || settings.Find("Time"));
    const JsonValue& record = Member(dump, "record");
    EXPECT_TRUE(Member(record, "isWorldMap").AsBool());
    EXPECT_EQ(Member(Member(record, "currencyData"), "gold").AsDouble(), 0.0);
    std::vector<std::string> pads;
    for (const JsonValue& pad : Member(dump, "pads").AsArray())
      pads.push_back(Member(pad, "kind").AsString() + " " +
                     std::to_string(Member(pad, "otherId").AsInt()));
    EXPECT_EQ(pads, (std::vector<std::string>{"BUYCEMETERY 0", "CONVEYORBELT 0"}));
  }
}

}  // namespace
