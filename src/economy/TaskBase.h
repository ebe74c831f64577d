#pragma once
// The unlock catalogue of one area: which buildable things may be offered now, each with a
// display name and a hint (shown by the purchase panels). Entries are plain TaskBase objects
// whose taskId is their index; the area subclasses fill them and answer ChooseTask.
#include <memory>
#include <string>
#include <vector>

class GameData;

class TaskBase {
 public:
  int taskId = 0;
  std::string taskName;
  std::string taskTips;
  std::vector<std::unique_ptr<TaskBase>> TaskBaseList;

  TaskBase() = default;
  TaskBase(int taskId, std::string taskName, std::string taskTips)
      : taskId(taskId), taskName(std::move(taskName)), taskTips(std::move(taskTips)) {}
  virtual ~TaskBase() = default;

  // Fills TaskBaseList (empty here).
  virtual void InitTask() {}
  // Is entry id available now? (never here)
  virtual bool ChooseTask(int /*id*/) { return false; }

  // The first plot and the first belt stand: the game earns from here on. Until then nothing
  // else is offered, so no order of purchases can spend the starting money where it earns
  // nothing and leave the first belt or plot out of reach.
  static bool FirstEarningsStand();

 protected:
  void AddEntry(std::string name, std::string tips);
  // The current scene's saved record (what "built" means).
  static const GameData& Record();
};
