/*
 * Fills the balance tables on construction and the unlock catalogue later, in Init. LevelRow turns
 * a saved level into a row that exists.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <string>

#include "economy/BossOfficeTask.h"
#include "economy/ConveyorBeltTask.h"
#include "economy/GraveyardTask.h"
#include "economy/StaffOfficeTask.h"
#include "platform/engine/Engine.h"

DataManager::DataManager() { LoadData(); }

// Defined here because deleting the catalogue entries needs TaskBase as a complete type.
DataManager::~DataManager() = default;

void DataManager::LoadData() {
  HearseData::InitData(HearseDataList);
  // These loaders append, so calling LoadData twice would double the tables.
  CharacterData::InitPlayerData(PlayerCharacterDataList);
  CharacterData::InitAIData(AICharacterDataList);
  ConveyorBeltData::InitData(ConveyorBeltDataList);
  CemeteryData::InitData(CemeteryDataList);
}

void DataManager::Init() {
  auto add = [this](Area area, std::unique_ptr<TaskBase> catalogue) {
    // Taken before the move, which leaves catalogue null; InitTask then runs with the entry
    // already in the dictionary.
    TaskBase& entry = *catalogue;
    TaskDictionary[area] = std::move(catalogue);
    entry.InitTask();
  };
  add(Area::CEMETERY, std::make_unique<GraveyardTask>());
  add(Area::CONVEYORBELT, std::make_unique<ConveyorBeltTask>());
  add(Area::STAFFOFFICE, std::make_unique<StaffOfficeTask>());
  add(Area::BOSSOFFICE, std::make_unique<BossOfficeTask>());
}

const CharacterData& DataManager::LevelRow(const std::vector<CharacterData>& rows, int level,
                                           const char* what) {
  // Static, so the returned reference outlives the call.
  static const CharacterData kNone;
  if (rows.empty()) return kNone;
  const int last = static_cast<int>(rows.size()) - 1;
  // With six rows, level 9 gives row 5 and level -2 gives row 0, each with a warning.
  const int row = std::clamp(level, 0, last);
  if (row != level)
    engine::Engine::Current().Log().Write(std::string("warning: saved ") + what + " level " +
                                          std::to_string(level) + " is outside 0.." +
                                          std::to_string(last) + "; using " + std::to_string(row));
  return rows[static_cast<std::size_t>(row)];
}
