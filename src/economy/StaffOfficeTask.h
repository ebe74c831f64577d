#pragma once
// The staff office: offered once the first cemetery stands.
#include "economy/TaskBase.h"

class StaffOfficeTask : public TaskBase {
 public:
  void InitTask() override;
  bool ChooseTask(int id) override;
};
