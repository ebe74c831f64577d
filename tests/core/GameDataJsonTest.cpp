#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"

namespace {

// A new game saved at once, exactly as the store holds it.
const char* const kNewGameText =
    R"({"oneGame":true,"isPiggyBank":false,"isWorldMap":false,"isWitchHat":false,)"
    R"("isCarryAI":false,"currencyData":{"gold":0.0},"staffOffice":{"aISpeedLv":0,)"
    R"("aILoadLv":0,"aICargoLv":0,"hearseSpeedLv":0,"isParking":true,"updateTime":15.0,)"
    R"("price":350,"isStaffOffice":false,"conveyorBeltNum":0},"bossOffice":{)"
    R"("playerSpeedLv":0,"playerLoadLv":0,"playerGoldLv":0,"price":350,"sellingPrice":120,)"
    R"("isBossOffice":false,"cemeteryNum":0},"ConveyorBeltList":[false,false,false,false],)"
    R"("CemeteryList":[false,false,false,false,false,false,false,false,false,false,false,)"
    R"(false,false,false],"staffOfficePrice":null,"bossOfficePrice":null,)"
    R"("CemeteryPrice":{"0":{"price":0.0}},"ConveyorBeltPrice":{"0":{"price":0.0}},)"
    R"("PropsPriceDic":{},"MoneyDic":{"0":0,"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,)"
    R"("8":0,"9":0,"10":0,"11":0,"12":0,"13":0},"IncineratorList":[],"TaskDataList":[],)"
    R"("ScheduleList":[0,0,0,0,0,0]})";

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
  EXPECT_EQ(JSONTool::ToText(record), kNewGameText);
}

TEST_F(RecordText, AFullRecordReadsBackEqual) {
  GameData record = NewGame();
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
  EXPECT_NE(text.find(R"("price":0.1})"), std::string::npos) << "floats keep their short text";
}

TEST_F(RecordText, NumbersReadWithOrWithoutAFraction) {
  std::string text = kNewGameText;
  auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace(R"("updateTime":15.0)", R"("updateTime":15)");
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
  auto with = [&base](const std::string& from, const std::string& to) {
    std::string t = base;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const Case cases[] = {
      {"not JSON", "{\"oneGame\":tru", ""},
      {"not an object", "[1,2]", "object"},
      {"a string for a number", with(R"("gold":0.0)", R"("gold":"lots")"), "currencyData.gold"},
      {"a fraction for an int", with(R"("price":350,"isStaffOffice")", R"("price":7.5,"isStaffOffice")"),
       "staffOffice.price"},
      {"three belts", with("[false,false,false,false]", "[false,false,false]"),
       "ConveyorBeltList"},
      {"a bad map key", with(R"("MoneyDic":{"0":0)", R"("MoneyDic":{"zero":0)"), "zero"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(JSONTool::FromText(c.text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
