#pragma once
// The staff office's reception: the player standing in it has the staff office's upgrade panel
// open.
#include "props/OfficeReception.h"

class StaffOffice : public OfficeReception {
 protected:
  void Open() override;
  engine::GameObject* Panel() const override;
};
