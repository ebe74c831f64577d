/*
 * Appends catalogue entries and answers, from the saved record, whether earning has begun.
 */
#include "economy/TaskBase.h"

#include "core/GameManager.h"

void TaskBase::AddEntry(std::string name, std::string tips) {
  // Taken before the push, so it equals the new entry's index: the third gets 2.
  const int id = static_cast<int>(TaskBaseList.size());
  TaskBaseList.push_back(std::make_unique<TaskBase>(id, std::move(name), std::move(tips)));
}

bool TaskBase::FirstEarningsStand() {
  const GameData& data = Record();
  return !data.CemeteryList.empty() && data.CemeteryList[0] && !data.ConveyorBeltList.empty() &&
         data.ConveyorBeltList[0];
}

const GameData& TaskBase::Record() { return GameManager::Instance->M_GameData(); }
