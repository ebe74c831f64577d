#pragma once
// The whole progress of a player in one scene: one record, held by GameManager and stored as
// one JSON text in the settings store ("data" in scene ONE, "Newdata" in scene TWO), beside
// the time of the last save, the accumulated play time and the last completed task.
//
// Every member is public and written under exactly its name, in declaration order (Reflect is
// the one field list that both the writer and the reader use).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "economy/TaskData.h"
#include "platform/engine/FieldVisitor.h"

class GameData {
 public:
  struct CurrencyData {
    float gold = 0.0f;  // money; may go below 0
    void Reflect(engine::FieldVisitor& v) { v("gold", gold); }
    bool operator==(const CurrencyData&) const = default;
  };

  // Staff office state and staff upgrade levels.
  struct StaffOffice {
    int aISpeedLv = 0;      // staff speed level 0-5
    int aILoadLv = 0;       // staff count level 0-5
    int aICargoLv = 0;      // staff capacity level 0-5
    int hearseSpeedLv = 0;  // stored, never changed or read
    bool isParking = true;  // stored, never changed or read
    float updateTime = 15;  // seconds between hearse runs
    int price = 350;        // price of the staff office pad
    bool isStaffOffice = false;
    int conveyorBeltNum = 0;  // belts built through pads
    void Reflect(engine::FieldVisitor& v) {
      v("aISpeedLv", aISpeedLv);
      v("aILoadLv", aILoadLv);
      v("aICargoLv", aICargoLv);
      v("hearseSpeedLv", hearseSpeedLv);
      v("isParking", isParking);
      v("updateTime", updateTime);
      v("price", price);
      v("isStaffOffice", isStaffOffice);
      v("conveyorBeltNum", conveyorBeltNum);
    }
    bool operator==(const StaffOffice&) const = default;
  };

  // Boss office state and the player's upgrade levels.
  struct BossOffice {
    int playerSpeedLv = 0;
    int playerLoadLv = 0;
    int playerGoldLv = 0;
    int price = 350;         // price of the boss office pad
    int sellingPrice = 120;  // stored, never changed
    bool isBossOffice = false;
    int cemeteryNum = 0;  // cemeteries built
    void Reflect(engine::FieldVisitor& v) {
      v("playerSpeedLv", playerSpeedLv);
      v("playerLoadLv", playerLoadLv);
      v("playerGoldLv", playerGoldLv);
      v("price", price);
      v("sellingPrice", sellingPrice);
      v("isBossOffice", isBossOffice);
      v("cemeteryNum", cemeteryNum);
    }
    bool operator==(const BossOffice&) const = default;
  };

  // Money paid so far into an unlock pad.
  struct UnlockData {
    float price = 0.0f;
    void Reflect(engine::FieldVisitor& v) { v("price", price); }
    bool operator==(const UnlockData&) const = default;
  };

  struct Incinerator {
    bool isUnlock = false;
    UnlockData unlockData;
    void Reflect(engine::FieldVisitor& v) {
      v("isUnlock", isUnlock);
      v("unlockData", unlockData);
    }
    bool operator==(const Incinerator&) const = default;
  };

  bool oneGame = false;  // created new in this run; set by InitInfo only, ignored on load
  bool isPiggyBank = false;
  bool isWorldMap = false;  // the other scene is unlocked
  bool isWitchHat = false;  // the player carries 2 more
  bool isCarryAI = false;   // porter ad bought
  CurrencyData currencyData;
  StaffOffice staffOffice;
  BossOffice bossOffice;
  std::vector<bool> ConveyorBeltList;          // 4: belt i built
  std::vector<bool> CemeteryList;              // 14: cemetery slot i built
  std::optional<UnlockData> staffOfficePrice;  // null until the pad is first paid into
  std::optional<UnlockData> bossOfficePrice;
  std::map<int, UnlockData> CemeteryPrice;          // open cemetery pads by slot id
  std::map<int, UnlockData> ConveyorBeltPrice;      // open belt pads by belt id
  std::map<std::string, UnlockData> PropsPriceDic;  // "PiggyBank"
  std::map<int, int> MoneyDic;  // money piles at grave pit i (0-13); 100 = the urn-money pile
  std::vector<Incinerator> IncineratorList;
  std::vector<TaskData::Task> TaskDataList;
  std::vector<int> ScheduleList;  // 6 progress counters by task chain

  // The counts a new game holds.
  static constexpr int kBeltCount = 4;
  static constexpr int kCemeteryCount = 14;
  static constexpr int kScheduleCount = 6;
  static constexpr int kUrnMoneyKey = 100;

  // Decides between a new game and the stored one (called once by GameManager at creation).
  void InitInfo();
  // Fills the record with new-game values (leaves oneGame and isWorldMap to the caller).
  void OneGameInit();
  // Replaces every member but oneGame with the stored record; false (record unchanged, the
  // unreadable text kept aside) when the stored text is damaged or not a readable record.
  [[nodiscard]] bool LoadData();
  // Writes the record with its checksum and backups, the time of the save and the play time
  // added since the save before, in one flush. False when the store could not write it (the
  // changes stay pending, GameManager tells the player and tries again).
  bool SaveData();
  // Does nothing; called before each save on pause and quit.
  void DataClear() {}

  void Reflect(engine::FieldVisitor& v) {
    v("oneGame", oneGame);
    v("isPiggyBank", isPiggyBank);
    v("isWorldMap", isWorldMap);
    v("isWitchHat", isWitchHat);
    v("isCarryAI", isCarryAI);
    v("currencyData", currencyData);
    v("staffOffice", staffOffice);
    v("bossOffice", bossOffice);
    v("ConveyorBeltList", ConveyorBeltList);
    v("CemeteryList", CemeteryList);
    v("staffOfficePrice", staffOfficePrice);
    v("bossOfficePrice", bossOfficePrice);
    v("CemeteryPrice", CemeteryPrice);
    v("ConveyorBeltPrice", ConveyorBeltPrice);
    v("PropsPriceDic", PropsPriceDic);
    v("MoneyDic", MoneyDic);
    v("IncineratorList", IncineratorList);
    v("TaskDataList", TaskDataList);
    v("ScheduleList", ScheduleList);
  }
  bool operator==(const GameData&) const = default;

  // Holds every save back while a purchase is under way and saves once when the last hold
  // ends (if a save was asked for), so the store never holds half a purchase.
  class SaveHold {
   public:
    explicit SaveHold(GameData& data);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

   private:
    GameData& data_;
  };

 private:
  void StartNewGame(SceneType scene);
  void KeepUnreadableRecord(SceneType scene, const std::string& error);
  // Replaces the damaged or missing record by the newest intact backup; false when none.
  bool RestoreNewestBackup(SceneType scene);
  void TakeStored(GameData&& stored);
  void DropPadsOfBuiltOffices();
  void KeepFiniteFloats(SceneType scene);
};
