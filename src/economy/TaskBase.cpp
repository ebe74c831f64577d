#include "economy/TaskBase.h"

#include "core/GameManager.h"

void TaskBase::AddEntry(std::string name, std::string tips) {
  const int id = static_cast<int>(TaskBaseList.size());
  TaskBaseList.push_back(std::make_unique<TaskBase>(id, std::move(name), std::move(tips)));
}

const GameData& TaskBase::Record() { return GameManager::Instance->Record(); }
