#pragma once
// The game's balance tables, built in code when a scene starts and never changed afterwards:
// characters by upgrade level, belts and cemeteries by id, and the unlock catalogue per area.
#include <map>
#include <memory>
#include <vector>

#include "core/CemeteryData.h"
#include "core/CharacterData.h"
#include "core/ConveyorBeltData.h"
#include "core/HearseData.h"
#include "economy/TaskEnums.h"

class TaskBase;

class DataManager {
 public:
  std::vector<HearseData> HearseDataList;                    // levels 0-5
  std::vector<CharacterData> PlayerCharacterDataList;        // player upgrade levels 0-5
  std::vector<CharacterData> AICharacterDataList;            // staff upgrade levels 0-5
  std::vector<ConveyorBeltData> ConveyorBeltDataList;        // belt ids 0-3
  std::vector<CemeteryData> CemeteryDataList;                // cemetery slots 0-13
  std::map<Area, std::unique_ptr<TaskBase>> TaskDictionary;  // the unlock catalogue

  DataManager();
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  void LoadData();
  // Builds the catalogue of every area, in area order.
  void Init();
  // The catalogue of an area (Init must have run).
  TaskBase& Catalogue(Area area) const { return *TaskDictionary.at(area); }

  // The row of a saved upgrade level: every lookup of a level goes through here. A level
  // outside the table (a damaged record) takes the nearest row and writes "warning: saved
  // <what> level ..." to the debug log; an empty table gives a row of zeros.
  static const CharacterData& LevelRow(const std::vector<CharacterData>& rows, int level,
                                       const char* what);
  const CharacterData& PlayerRow(int level, const char* what) const {
    return LevelRow(PlayerCharacterDataList, level, what);
  }
  const CharacterData& StaffRow(int level, const char* what) const {
    return LevelRow(AICharacterDataList, level, what);
  }
};
