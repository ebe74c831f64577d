#pragma once
// The 14 cemetery slots: each opens once the slots before it in the chain are built.
#include "economy/TaskBase.h"

class GraveyardTask : public TaskBase {
 public:
  void InitTask() override;
  bool ChooseTask(int id) override;
};
