#pragma once
// The 4 conveyor belts: the first from the start, then each behind an office, belt or plot.
#include "economy/TaskBase.h"

class ConveyorBeltTask : public TaskBase {
 public:
  void InitTask() override;
  bool ChooseTask(int id) override;
};
