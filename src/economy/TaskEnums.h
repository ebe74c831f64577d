#pragma once
// Task areas (the unlock catalogue) and the states of a mission.

enum class Area { CEMETERY = 0, CONVEYORBELT = 1, STAFFOFFICE = 2, BOSSOFFICE = 3 };

enum class TaskState { NULL_STATE = 0, COMPLETED = 1, UNDONE = 2, RECEIVE = 3 };
