#include "core/DataManager.h"

#include "economy/BossOfficeTask.h"
#include "economy/ConveyorBeltTask.h"
#include "economy/GraveyardTask.h"
#include "economy/StaffOfficeTask.h"

DataManager::DataManager() { LoadData(); }

DataManager::~DataManager() = default;

void DataManager::LoadData() {
  HearseData::InitData(HearseDataList);
  CharacterData::InitPlayerData(PlayerCharacterDataList);
  CharacterData::InitAIData(AICharacterDataList);
  ConveyorBeltData::InitData(ConveyorBeltDataList);
  CemeteryData::InitData(CemeteryDataList);
}

void DataManager::Init() {
  auto add = [this](Area area, std::unique_ptr<TaskBase> catalogue) {
    TaskBase& entry = *catalogue;
    TaskDictionary[area] = std::move(catalogue);
    entry.InitTask();
  };
  add(Area::CEMETERY, std::make_unique<GraveyardTask>());
  add(Area::CONVEYORBELT, std::make_unique<ConveyorBeltTask>());
  add(Area::STAFFOFFICE, std::make_unique<StaffOfficeTask>());
  add(Area::BOSSOFFICE, std::make_unique<BossOfficeTask>());
}
