/*
 * Writes the missions as JSON from two sides: the counters held by the task manager, and the rows
 * and shortcut buttons that the main panel has on display. Rows and shortcuts are found by walking
 * the children of the panel's two containers, so they come out in display tree order. A shortcut
 * is then traced back to its mission through an index into the saved task list, or to an office by
 * asking the task manager.
 */
#include "app/StateDumpTasks.h"

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "economy/TaskManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIText.h"
#include "ui/Panel_Game.h"
#include "ui/TaskButton.h"
#include "ui/TaskItem.h"
#include "ui/UIManager.h"

namespace app {

using engine::JsonValue;

namespace {

// The position is the chain number, so the names must stay in the order of the chains. If kChains
// grows without a new name here, the last entries become null pointers.
const char* const kChainNames[TaskManager::kChains] = {"Cemetery", "VIPCemetery", "ConveyorBelt",
                                                       "Staff",    "Reception",   "Ashes"};

const char* StateName(TaskState state) {
  switch (state) {
    case TaskState::NULL_STATE: return "NULL";
    case TaskState::COMPLETED: return "COMPLETED";
    case TaskState::UNDONE: return "UNDONE";
    case TaskState::RECEIVE: return "RECEIVE";
  }
  return "?";
}

// A number outside the table is written as it is, so -1 stays -1 and 2 becomes "ConveyorBelt".
JsonValue ChainJson(int chain) {
  return chain >= 0 && chain < TaskManager::kChains ? JsonValue::String(kChainNames[chain])
                                                    : JsonValue::Int(chain);
}

// Compares addresses, so the shortcut must not be null, or it could match an office that has none.
// ShortcutsJson skips nulls before calling.
const char* OfficeName(const TaskManager& manager, const TaskButton* shortcut) {
  using Office = TaskManager::Office;
  if (manager.OfficeShortcut(Office::Staff) == shortcut) return "staff";
  if (manager.OfficeShortcut(Office::Boss) == shortcut) return "boss";
  if (manager.OfficeShortcut(Office::PiggyBank) == shortcut) return "piggybank";
  if (manager.OfficeShortcut(Office::Incinerator) == shortcut) return "incinerator";
  return nullptr;
}

JsonValue RowJson(const TaskItem& row) {
  const TaskData::Task& task = row.M_Task();
  JsonValue entry = JsonValue::MakeObject();
  entry.Set("chain", ChainJson(task.TaskID));
  entry.Set("name", JsonValue::String(task.TaskName));
  entry.Set("target", JsonValue::Int(task.MaxValue));
  entry.Set("progress", JsonValue::Int(task.Schedule));
  entry.Set("award", JsonValue::Int(task.Award));
  entry.Set("state", JsonValue::String(StateName(task.TaskState)));
  entry.Set("claimable", JsonValue::Bool(task.TaskState == TaskState::RECEIVE));
  entry.Set("shortcut", JsonValue::Bool(row.m_TaskButton != nullptr));
  return entry;
}

// Tests each row's own switch, so rows are listed even while a parent hides them. A missing
// container gives an empty list.
JsonValue RowsJson(const Panel_Game& panel) {
  JsonValue rows = JsonValue::MakeArray();
  if (!panel.Task_Transform) return rows;
  for (engine::Transform* child : panel.Task_Transform->Children()) {
    const TaskItem* row = child->gameObject().GetComponent<TaskItem>();
    if (row && child->gameObject().ActiveSelf()) rows.Push(RowJson(*row));
  }
  return rows;
}

JsonValue ShortcutsJson(const TaskManager& manager, const Panel_Game& panel) {
  JsonValue shortcuts = JsonValue::MakeArray();
  if (!panel.TaskButton_Transform) return shortcuts;
  // Relies on MissionsJson having checked GameManager::Instance; a new caller must do the same.
  const std::vector<TaskData::Task>& missions = GameManager::Instance->Record().TaskDataList;
  for (engine::Transform* child : panel.TaskButton_Transform->Children()) {
    const TaskButton* shortcut = child->gameObject().GetComponent<TaskButton>();
    if (!shortcut || !child->gameObject().ActiveSelf()) continue;
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("text", JsonValue::String(shortcut->Name_Text ? shortcut->Name_Text->Text() : ""));
    // The index is tested for presence before it is read, and then against the list's size: with 4
    // missions, index 4 is out of range and "chain" becomes null.
    const bool mission = shortcut->M_TaskIndex && *shortcut->M_TaskIndex < missions.size();
    entry.Set("chain",
              mission ? ChainJson(missions[*shortcut->M_TaskIndex].TaskID) : JsonValue::Null());
    const char* office = OfficeName(manager, shortcut);
    entry.Set("office", office ? JsonValue::String(office) : JsonValue::Null());
    shortcuts.Push(std::move(entry));
  }
  return shortcuts;
}

}  // namespace

JsonValue MissionsJson() {
  const TaskManager* manager = TaskManager::Instance;
  const Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  // The panel is left out of this test on purpose of the output: without it the counters are still
  // written, and "rows" and "shortcuts" are empty arrays.
  if (!manager || !GameManager::Instance) return JsonValue::Null();
  JsonValue counters = JsonValue::MakeObject();
  for (int k = 0; k < TaskManager::kChains; ++k)
    counters.Set(kChainNames[k], JsonValue::Int(manager->Counter(k)));
  JsonValue missions = JsonValue::MakeObject();
  missions.Set("counters", std::move(counters));
  missions.Set("rows", panel ? RowsJson(*panel) : JsonValue::MakeArray());
  missions.Set("shortcuts", panel ? ShortcutsJson(*manager, *panel) : JsonValue::MakeArray());
  return missions;
}

}  // namespace app
