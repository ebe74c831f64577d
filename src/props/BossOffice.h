#pragma once
// The boss office's reception: the player standing in it has the boss office's upgrade panel open.
#include "props/OfficeReception.h"

class BossOffice : public OfficeReception {
 protected:
  void Open() override;
  engine::GameObject* Panel() const override;
};
