/*
 * Lists four belts and decides from the saved record which may be built; ids follow the order of
 * the AddEntry calls, starting at 0.
 */
#include "economy/ConveyorBeltTask.h"

#include "core/GameData.h"

void ConveyorBeltTask::InitTask() {
  AddEntry("1号运输带", "初始可建造");
  AddEntry("2号运输带", "请先解锁员工办公室");
  AddEntry("3号运输带", "请先解锁2号运输带");
  AddEntry("4号运输带", "请先解锁8号墓地");
}

bool ConveyorBeltTask::ChooseTask(int id) {
  const GameData& record = Record();
  switch (id) {
    case 0: return true;
    case 1: return record.staffOffice.isStaffOffice;
    // Indexing is unchecked: this list needs two elements, CemeteryList six.
    case 2: return record.ConveyorBeltList[1];
    case 3: return record.CemeteryList[5];
    default: return false;
  }
}
