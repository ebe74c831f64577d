#pragma once
// The boss office: offered once the first cemetery stands.
#include "economy/TaskBase.h"

class BossOfficeTask : public TaskBase {
 public:
  void InitTask() override;
  bool ChooseTask(int id) override;
};
