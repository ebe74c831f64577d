/*
 * Holds the JSON text of a fresh game's record as one constant.
 */
#pragma once
// A new game's saved record exactly as the store holds it.
namespace testing_support {

// The adjacent raw strings join into one line with no breaks between them. Key order and number
// forms, such as 0.0 against 0, are part of the text, so a comparison by bytes notices a change in
// either. The 14 entries of CemeteryList match the MoneyDic keys 0 to 13.
inline constexpr const char* kNewGameRecordText =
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

}  // namespace testing_support
