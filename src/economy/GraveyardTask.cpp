/*
 * Lists fourteen plots and decides which are open; ids start at 0, and the saved CemeteryList
 * alone decides from id 2 onwards.
 */
#include "economy/GraveyardTask.h"

#include "core/GameData.h"

void GraveyardTask::InitTask() {
  AddEntry("1号墓地", "初始可建造");
  AddEntry("2号墓地", "请先解锁1号墓地");
  AddEntry("3号墓地", "请先解锁1号墓地");
  AddEntry("4号墓地", "请先解锁1号墓地");
  AddEntry("5号墓地", "请先解锁老板办公室");
  AddEntry("6号墓地", "请先解锁5号墓地");
  AddEntry("7号墓地", "请先解锁6号墓地");
  AddEntry("8号墓地", "请先解锁9号墓地");
  AddEntry("9号墓地", "请先解锁10号墓地");
  AddEntry("10号墓地", "请先解锁9号墓地");
  AddEntry("11号墓地", "请先解锁12号墓地");
  AddEntry("12号墓地", "请先解锁13号墓地");
  AddEntry("13号墓地", "请先解锁14号墓地");
  AddEntry("14号墓地", "请先解锁15号墓地");
}

bool GraveyardTask::ChooseTask(int id) {
  const std::vector<bool>& built = Record().CemeteryList;
  auto any = [&built](std::initializer_list<int> slots) {
    for (int s : slots)
      if (built[s]) return true;
    return false;
  };
  // One built slot of a group is enough to open the next group: with only slot 3 built, ids 5 and
  // 6 open while 7 and 8 stay closed. Slots up to 12 are read unchecked, so the list needs at
  // least 13.
  switch (id) {
    case 0: return true;
    case 1: return FirstEarningsStand();
    case 2:
    case 3:
    case 4: return built[1];
    case 5:
    case 6: return any({2, 3, 4});
    case 7:
    case 8: return any({5, 6});
    case 9:
    case 10: return any({7, 8});
    case 11:
    case 12: return any({9, 10});
    case 13: return any({11, 12});
    default: return false;
  }
}
