/*
 * Runs the built game headless as a separate process and checks what a start leads to: a new game,
 * a stored game, a first game given up early, and a wrong option. State passes from one run to the
 * next through a temporary data directory, so the order matters: a run that saves when it ends, in
 * one test an edit of the stored record through the program's own settings command, then a run
 * that loads it. What happened in a run is read from the JSON dump on its standard output, and its
 * exit code is asserted before that output is parsed.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/DumpJson.h"
#include "support/NewGameRecord.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::ParseDump;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

// The comparison is made on the text, so the order of the members, the number format and the lack
// of spaces all count. The pieces join into one line that takes the place of the empty list in the
// new game record.
constexpr const char* kFirstMissions =
    R"("TaskDataList":[)"
    R"({"IconName":"0","TaskName":"Build cemeteries","MaxValue":1,"Schedule":0,"Award":50,)"
    R"("TaskState":2,"TaskID":0,"TargetTaskID":1},)"
    R"({"IconName":"1","TaskName":"Build VIP cemeteries","MaxValue":1,"Schedule":0,"Award":300,)"
    R"("TaskState":2,"TaskID":1,"TargetTaskID":1},)"
    R"({"IconName":"2","TaskName":"Build conveyor belts","MaxValue":1,"Schedule":0,"Award":50,)"
    R"("TaskState":2,"TaskID":2,"TargetTaskID":1},)"
    R"({"IconName":"3","TaskName":"Hire staff","MaxValue":1,"Schedule":0,"Award":100,)"
    R"("TaskState":2,"TaskID":3,"TargetTaskID":1},)"
    R"({"IconName":"4","TaskName":"Receive mourners","MaxValue":5,"Schedule":0,"Award":50,)"
    R"("TaskState":2,"TaskID":4,"TargetTaskID":1},)"
    R"({"IconName":"5","TaskName":"Deliver urns","MaxValue":5,"Schedule":0,"Award":100,)"
    R"("TaskState":2,"TaskID":5,"TargetTaskID":1}])";

// A missing member or one of another type reads as an empty text, so the comparison fails with a
// message instead of a crash.
std::string Text(const engine::JsonValue* v) { return v && v->IsString() ? v->AsString() : ""; }

TEST(Startup, ANewGameReachesInGameAndSavesTheNewGameRecordOnQuit) {
  TempDir dir;
  ProgramResult r = RunProgram(GameBinary(), {"--headless", "--new-game", "--data-dir", dir.Str(),
                                              "--seconds", "5", "--dump", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::JsonValue dump = ParseDump(r);
  EXPECT_EQ(Text(dump.Find("gameState")), "INGAME");
  EXPECT_EQ(Text(dump.Find("scene")), "ONE");
  EXPECT_GE(dump.Find("gameTime")->AsDouble(), 5.0);

  // The log shows the start-up in order.
  std::vector<std::string> lines;
  for (const auto& l : dump.Find("log")->AsArray()) lines.push_back(l.AsString());
  const std::vector<std::string> expected = {"开始初始化数据", "开始初始化加载资源",
                                             "资源加载完毕，可以初始化", "开始加载游戏",
                                             "游戏加载完成"};
  // Counts how many expected lines were met in order; other lines may stand between them. If the
  // third were missing, the count would stay at 2 and the check against 5 would fail.
  std::size_t at = 0;
  for (const auto& line : lines)
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "start-up lines out of order";

  // Read by another process after the game has ended, so this is what really reached the store.
  ProgramResult data =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", dir.Str()});
  ASSERT_EQ(data.exitCode, 0) << data.err;
  // The new record, with the first mission of each of the six chains at progress 0.
  std::string record = testing_support::kNewGameRecordText;
  const std::string noMissions = R"("TaskDataList":[])";
  // The new game record must contain the empty list literally: if it were not found, replace would
  // throw.
  record.replace(record.find(noMissions), noMissions.size(), kFirstMissions);
  EXPECT_EQ(data.out, record + "\n");
}

// The stored record of a run, with one text replaced.
void EditStoredRecord(const TempDir& dir, const std::string& from, const std::string& to) {
  // Reads, edits and writes back through the program, so no game may be running on the directory.
  // The ASSERT macros need a function that returns void.
  ProgramResult record =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", dir.Str()});
  ASSERT_EQ(record.exitCode, 0) << record.err;
  // Drops the newline that "settings get" prints after the value; it would otherwise be stored as
  // part of the record.
  std::string text = record.out.substr(0, record.out.size() - 1);
  // Without this check a change in the record's format would show up as an exception. Only the
  // first occurrence is replaced.
  ASSERT_NE(text.find(from), std::string::npos) << text;
  text.replace(text.find(from), from.size(), to);
  ASSERT_EQ(
      RunProgram(GameBinary(), {"settings", "set", "data", text, "--data-dir", dir.Str()}).exitCode,
      0);
}

// Gives -1 when the dump has no count, which is not the same as 0 piles left.
std::int64_t MoneyPiles(const engine::JsonValue& dump) {
  const engine::JsonValue* props = dump.Find("props");
  const engine::JsonValue* money = props ? props->Find("Money") : nullptr;
  return money ? money->AsInt() : -1;
}

TEST(Startup, AStoredGamePastItsFirstBeltComesBackWithEveryMemberButOneGame) {
  TempDir dir;
  ASSERT_EQ(RunProgram(GameBinary(),
                       {"--headless", "--new-game", "--data-dir", dir.Str(), "--seconds", "1"})
                .exitCode,
            0);
  // The pattern ends after the first element, so belt 0 alone becomes owned and the rest of the
  // list stays as it was.
  EditStoredRecord(dir, R"("ConveyorBeltList":[false)", R"("ConveyorBeltList":[true)");
  // 123 differs from a new game's 0, so finding it again shows that the stored record was loaded
  // and not made anew.
  EditStoredRecord(dir, R"("gold":0.0)", R"("gold":123.0)");
  ProgramResult second = RunProgram(
      GameBinary(), {"--headless", "--data-dir", dir.Str(), "--seconds", "1", "--dump", "-"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  engine::JsonValue dump = ParseDump(second);
  const engine::JsonValue* record = dump.Find("record");
  ASSERT_TRUE(record && record->IsObject());
  EXPECT_FALSE(record->Find("oneGame")->AsBool());
  // The price and the length of the cemetery list were not edited; they show that members nobody
  // touched come through the save and the load as well.
  EXPECT_EQ(record->Find("staffOffice")->Find("price")->AsInt(), 350);
  EXPECT_EQ(record->Find("CemeteryList")->AsArray().size(), 14u);
  EXPECT_EQ(record->Find("currencyData")->Find("gold")->AsDouble(), 123.0);
}

// A first game quit before belt 0 is bought starts again with its starting money laid out,
// on the desktop as on the device, however much of it was already picked up.
TEST(Startup, AGameQuitBeforeItsFirstBeltStartsAgainWithTheStartingMoney) {
  // The number of starting piles is measured on a new game instead of written here, so the test
  // holds when that number changes.
  ProgramResult fresh =
      RunProgram(GameBinary(), {"--headless", "--new-game", "--seconds", "1", "--dump", "-"});
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
  const std::int64_t startingPiles = MoneyPiles(ParseDump(fresh));
  // Rules out the -1 of a missing count, and 0, with which nothing could be picked up.
  ASSERT_GT(startingPiles, 0);
  for (const bool device : {false, true}) {
    SCOPED_TRACE(device ? "device" : "desktop");
    TempDir dir;
    const std::string scenario = dir.Str() + "/piles.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(scenario) << R"({"steps": [{"at": 0, "walk_to": "NewbieMoneypos"}]})";
    std::vector<std::string> first = {"--headless", "--new-game", "--data-dir", dir.Str(),
                                      "--seconds",  "6",          "--scenario", scenario,
                                      "--dump",     "-"};
    std::vector<std::string> again = {"--headless", "--data-dir", dir.Str(), "--seconds",
                                      "1",          "--dump",     "-"};
    if (device) {
      first.push_back("--device");
      again.push_back("--device");
    }
    ProgramResult played = RunProgram(GameBinary(), first);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // Needed for the restart to prove anything: with the piles untouched, a game that merely kept
    // them would pass too.
    ASSERT_LT(MoneyPiles(ParseDump(played)), startingPiles);  // some were picked up
    ProgramResult restarted = RunProgram(GameBinary(), again);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
    const engine::JsonValue dump = ParseDump(restarted);
    EXPECT_EQ(MoneyPiles(dump), startingPiles);
    const engine::JsonValue* record = dump.Find("record");
    ASSERT_TRUE(record && record->IsObject());
    // The money already picked up is dropped as the piles are laid out again; otherwise the player
    // would have it twice.
    EXPECT_EQ(record->Find("currencyData")->Find("gold")->AsDouble(), 0.0);
  }
}

TEST(Startup, ABadOptionIsOneLineAndStatusTwo) {
  ProgramResult r = RunProgram(GameBinary(), {"--fps", "-3"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty());
  // The first newline must be the last character, so a message of two lines fails.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace
