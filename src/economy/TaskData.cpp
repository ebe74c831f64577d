/*
 * Picks a mission list by chain number and returns the list itself, so changes made through the
 * reference reach the scene data.
 */
#include "economy/TaskData.h"

#include <stdexcept>

std::vector<TaskData::Task>& TaskData::Chain(int index) {
  switch (index) {
    case 0: return CemeteryTask;
    case 1: return LuxuryCemeteryTask;
    case 2: return ConveyorbeltTask;
    case 3: return StaffTask;
    case 4: return ReceptionTask;
    case 5: return AshesTask;
    default: throw std::out_of_range("no mission chain " + std::to_string(index));
  }
}
