#pragma once
// The missions of a scene, reached through TaskManager::Instance: six progress counters
// (cemeteries built, VIP cemeteries built, conveyor belts built, staff hired, mourner groups
// received, urns delivered), each with a chain of missions from the scene's TaskData. The
// current mission of each chain is a row of the task list (TaskItem); a row whose counter
// reaches its target becomes claimable and the chain's next mission is built. Up to two
// shortcuts (TaskButton) on the main panel mirror rows; yellow office shortcuts point the
// camera at the next office to build.
//
// Every mission ever built is a value in GameData::TaskDataList, in building order. That list
// grows, so rows and shortcuts refer to their mission by its index there, never by address.
#include <array>
#include <cstddef>
#include <vector>

#include "economy/TaskData.h"
#include "platform/engine/Behaviour.h"

class GameData;
class TaskButton;
class TaskItem;

namespace engine {
class Transform;
}

class TaskManager : public engine::Behaviour {
 public:
  static inline TaskManager* Instance = nullptr;
  static constexpr int kChains = 6;
  static constexpr float kOfficeLookSeconds =
      1.5f;  // an office shortcut shows its target this long

  // The chain indexes: TaskID of their missions, slot in UndoneTaskItemList, index in
  // GameData::ScheduleList.
  enum Chain {
    Cemetery = 0,
    VIPCemetery = 1,
    ConveyorBelt = 2,
    Staff = 3,
    Reception = 4,
    Ashes = 5
  };
  // The office shortcuts.
  enum class Office { Staff, Boss, PiggyBank, Incinerator };

  TaskData* m_TaskData = nullptr;  // the mission chains (scene-set)

  int num_Cemetery = 0;
  int num_VIPCemetery = 0;
  int num_ConveyorBelt = 0;
  int num_Staff = 0;
  int num_Reception = 0;
  int num_Ashes = 0;

  // One slot per chain: the row of the chain's current undone mission, or none.
  std::vector<TaskItem*> UndoneTaskItemList;
  // Rows whose target is reached and whose award is waiting, in the order they were reached.
  std::vector<TaskItem*> FinishTaskItemList;
  // The task shortcuts on the main panel (office shortcuts are not among them).
  std::vector<TaskButton*> TaskButtonList;

  TaskManager();

  // The counters. Setting one stores it, judges the chain's row and writes ScheduleList.
  int Counter(int chain) const;
  void SetCounter(int chain, int value);
  // Reads the counter and sets it one higher; the value after.
  int Raise(int chain);

  // Loads the counters and builds the rows and shortcuts (GameManager::InitGame).
  void Init();
  void InitTaskItem();
  // Appends a copy of a chain's mission to TaskDataList and builds its row with progress num.
  TaskItem* BuildTaskItem(const TaskData::Task& task, int num);
  void TaskCompletionJudgmentLogic(int id, int value);
  // The reached mission's chain moves on: the next mission is built; one that is reached
  // already when built is claimable at once and the chain moves on past it.
  void BuildChoose(std::size_t reachedIndex);

  void InitTaskButton();
  void ChooseTaskItemL();
  void LoadTaskButton(TaskItem& taskItem);
  // True when no shortcut shows the mission at this index of TaskDataList.
  bool SetListBool(std::size_t taskIndex) const;

  // The office shortcuts that apply now, each made at most once while the scene is loaded.
  void InitOffice();
  // The pads remove an office shortcut when its building stands.
  void RemoveOfficeShortcut(Office office);
  // The office shortcut's click: the camera looks at target for kOfficeLookSeconds with the
  // player held, then follows the player again and the player gets back what it had.
  void LookAt(engine::Transform* target);

  // The shortcut of an office, while it is shown; else none.
  TaskButton* OfficeShortcut(Office office) const;
  // A claimed row leaves the claimable list.
  void Forget(TaskItem& row);
  void Forget(TaskButton& shortcut);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct OfficeShortcutSlot {
    TaskButton* shown = nullptr;  // the shortcut while it is on the panel
    bool made = false;            // made once in this scene; never again
  };

  static GameData& Record();
  int& CounterField(int chain);
  // A record saved before the missions existed: the counters the world can tell are seeded.
  void SeedCountersFromWorld();
  TaskItem* BuildRow(std::size_t taskIndex, int num);
  void MakeOfficeShortcut(Office office, const char* text, engine::Transform* target);

  std::array<OfficeShortcutSlot, 4> offices_{};
  // The office shortcut's look: what it took from the player, and which look is the latest.
  bool holding_ = false;
  bool heldPlayerCouldMove_ = false;
  int lookNumber_ = 0;
};
