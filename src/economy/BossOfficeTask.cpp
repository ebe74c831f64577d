/*
 * Adds the boss office's single entry, id 0, which opens with FirstEarningsStand().
 */
#include "economy/BossOfficeTask.h"

#include "core/GameData.h"

void BossOfficeTask::InitTask() { AddEntry("老板办公室", "请先解锁员工办公室"); }

bool BossOfficeTask::ChooseTask(int id) { return id == 0 && FirstEarningsStand(); }
