/*
 * Checks the text form of a game record in both directions. A new game is compared with a fixed
 * text, a filled record goes out and back, and edited copies of the fixed text probe what the
 * reader accepts or refuses. The JSON codec has to be installed before a conversion, which the
 * fixture does for each test.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "support/NewGameRecord.h"

namespace {

using testing_support::kNewGameRecordText;
const char* const kNewGameText = kNewGameRecordText;

class RecordText : public ::testing::Test {
 protected:
  void SetUp() override { backend::InstallJsonCodec(); }
  static GameData NewGame() {
    GameData record;
    record.oneGame = true;
    record.OneGameInit();
    return record;
  }
};

TEST_F(RecordText, ANewGameIsWrittenByteForByte) {
  GameData record = NewGame();
  // Comparing whole texts pins member order, spacing and number format too, so adding or
  // reordering a record member means updating the fixed text as well.
  EXPECT_EQ(JSONTool::ToText(record), kNewGameText);
}

TEST_F(RecordText, AFullRecordReadsBackEqual) {
  GameData record = NewGame();
  // The values cover different shapes: floats, flags, fixed arrays, an optional price, maps with
  // text and integer keys, growing lists, non-ASCII text and a negative number. A new kind of
  // member belongs here too, or its loss on reading could go unnoticed.
  record.currencyData.gold = 1234.5f;
  record.isWitchHat = true;
  record.staffOffice.aILoadLv = 3;
  record.ConveyorBeltList[0] = true;
  record.CemeteryList[13] = true;
  record.staffOfficePrice = GameData::UnlockData{87.5f};
  record.CemeteryPrice[4] = {0.1f};
  record.PropsPriceDic["PiggyBank"] = {12.0f};
  record.MoneyDic[GameData::kUrnMoneyKey] = 5;
  record.IncineratorList.push_back({true, {3.25f}});
  TaskData::Task task;
  task.TaskName = "建造墓地";
  task.MaxValue = 3;
  task.TaskState = TaskState::RECEIVE;
  task.TargetTaskID = -1;
  record.TaskDataList.push_back(task);
  record.ScheduleList[5] = 9;

  std::string error;
  const std::string text = JSONTool::ToText(record);
  std::optional<GameData> back = JSONTool::FromText(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, record);
  // Written as a double, 0.1f would show as 0.10000000149011612. The closing brace in the pattern
  // proves that the digits stop after 0.1.
  EXPECT_NE(text.find(R"("price":0.1})"), std::string::npos) << "floats keep their short text";
}

TEST_F(RecordText, NumbersReadWithOrWithoutAFraction) {
  std::string text = kNewGameText;
  // If the pattern is missing, find gives npos and std::string::replace throws, so a changed fixed
  // text fails the test instead of leaving it to check unedited input.
  auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace(R"("updateTime":15.0)", R"("updateTime":15)");
  // The following member name is part of the pattern to pick the staff office's price out of the
  // many prices in the text.
  replace(R"("price":350,"isStaffOffice")", R"("price":350.0,"isStaffOffice")");
  std::string error;
  std::optional<GameData> record = JSONTool::FromText(text, error);
  ASSERT_TRUE(record) << error;
  EXPECT_FLOAT_EQ(record->staffOffice.updateTime, 15.0f);
  EXPECT_EQ(record->staffOffice.price, 350);
}

TEST_F(RecordText, UnreadableRecordsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reasonContains;
  };
  std::string base = kNewGameText;
  // Works on a fresh copy of the base text, so each edited case carries exactly one defect.
  auto with = [&base](const std::string& from, const std::string& to) {
    std::string t = base;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const Case cases[] = {
      {"not JSON", "{\"oneGame\":tru", ""},
      {"not an object", "[1,2]", "object"},
      {"a string for a number", with(R"("gold":0.0)", R"("gold":"lots")"), "currencyData.gold"},
      {"a fraction for an int",
       with(R"("price":350,"isStaffOffice")", R"("price":7.5,"isStaffOffice")"),
       "staffOffice.price"},
      {"three belts", with("[false,false,false,false]", "[false,false,false]"), "ConveyorBeltList"},
      {"a bad map key", with(R"("MoneyDic":{"0":0)", R"("MoneyDic":{"zero":0)"), "zero"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by one case cannot satisfy the check of the
    // next.
    std::string error;
    EXPECT_FALSE(JSONTool::FromText(c.text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
