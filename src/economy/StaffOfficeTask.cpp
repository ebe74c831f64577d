/*
 * Fills a one-entry catalogue, so only id 0 can be available.
 */
#include "economy/StaffOfficeTask.h"

#include "core/GameData.h"

void StaffOfficeTask::InitTask() { AddEntry("员工办公室", "请先解锁1号墓地"); }

bool StaffOfficeTask::ChooseTask(int id) { return id == 0 && FirstEarningsStand(); }
