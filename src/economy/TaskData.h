#pragma once
// The six mission chains of a scene (scene data), and the mission record that the saved game
// keeps in GameData::TaskDataList.
#include <string>
#include <vector>

#include "economy/TaskEnums.h"
#include "platform/engine/Behaviour.h"

class TaskData : public engine::Behaviour {
 public:
  // One mission. TaskID is the chain (0 cemetery, 1 VIP cemetery, 2 conveyor belt, 3 staff,
  // 4 reception, 5 ashes); TargetTaskID the index of the next mission of the chain, -1 for none.
  struct Task {
    std::string IconName;
    std::string TaskName;
    int MaxValue = 0;  // target
    int Schedule = 0;  // progress shown
    int Award = 0;     // money paid on claim
    ::TaskState TaskState = ::TaskState::NULL_STATE;
    int TaskID = 0;
    int TargetTaskID = -1;

    void Reflect(engine::FieldVisitor& v) {
      v("IconName", IconName);
      v("TaskName", TaskName);
      v("MaxValue", MaxValue);
      v("Schedule", Schedule);
      v("Award", Award);
      v("TaskState", TaskState);
      v("TaskID", TaskID);
      v("TargetTaskID", TargetTaskID);
    }
    bool operator==(const Task&) const = default;
  };

  std::vector<Task> CemeteryTask;
  std::vector<Task> LuxuryCemeteryTask;
  std::vector<Task> ConveyorbeltTask;
  std::vector<Task> StaffTask;
  std::vector<Task> ReceptionTask;
  std::vector<Task> AshesTask;

  // The chain with this index (0-5), as above.
  std::vector<Task>& Chain(int index);

  void Reflect(engine::FieldVisitor& v) override {
    v("CemeteryTask", CemeteryTask);
    v("LuxuryCemeteryTask", LuxuryCemeteryTask);
    v("ConveyorbeltTask", ConveyorbeltTask);
    v("StaffTask", StaffTask);
    v("ReceptionTask", ReceptionTask);
    v("AshesTask", AshesTask);
  }
};
