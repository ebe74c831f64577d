/*
 * Turns counter changes into mission progress. Init loads the counters, seeds them if the record
 * has no missions, then builds rows and lastly shortcuts; each step reads what the one before
 * left. From then on SetCounter drives everything: it stores the value, judges the chain's undone
 * row and, once the target is met, lets BuildChoose append the following missions to the saved
 * list. Rows and shortcuts are held here as plain pointers, which the Forget methods take out
 * again. The office shortcuts run beside this, with slots of their own and a timed camera look.
 */
#include "economy/TaskManager.h"

#include <algorithm>
#include <string>

#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/PointManager.h"
#include "core/Tools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/Panel_Game.h"
#include "ui/TaskButton.h"
#include "ui/TaskItem.h"
#include "ui/UIManager.h"

namespace {

// The order in which undone missions get the free shortcuts: cemeteries, conveyor belts,
// receptions, VIP cemeteries, staff, urns.
constexpr int kShortcutPriority[TaskManager::kChains] = {0, 2, 4, 1, 3, 5};
constexpr std::size_t kMostShortcuts = 2;

Panel_Game* MainPanel() {
  return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
}

// Takes the pointer out of the list only; the object itself is not destroyed.
template <class T>
void Drop(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void ParentToShortcuts(TaskButton& shortcut) {
  Panel_Game* panel = MainPanel();
  if (panel && panel->TaskButton_Transform)
    shortcut.transform().SetParent(panel->TaskButton_Transform, false);
}

// Slots 5 to 8 are the VIP ones. With slots 0, 5 and 6 built, vip false gives 1 and vip true gives
// 2.
int CountBuilt(const std::vector<bool>& built, bool vip) {
  int count = 0;
  for (std::size_t i = 0; i < built.size(); ++i)
    if (built[i] && (i >= 5 && i <= 8) == vip) ++count;
  return count;
}

}  // namespace

// All six slots exist from construction, so code that has a valid chain index can use it here
// without a size check.
TaskManager::TaskManager() : UndoneTaskItemList(kChains, nullptr) {}

void TaskManager::Reflect(engine::FieldVisitor& v) { v("m_TaskData", m_TaskData); }

void TaskManager::Awake() { Instance = this; }

void TaskManager::OnDestroy() {
  // If another manager has taken over Instance by now, its pointer must stay.
  if (Instance == this) Instance = nullptr;
}

GameData& TaskManager::Record() { return GameManager::Instance->Record(); }

// ---- counters ----------------------------------------------------------------------------

int& TaskManager::CounterField(int chain) {
  switch (chain) {
    case Cemetery: return num_Cemetery;
    case VIPCemetery: return num_VIPCemetery;
    case ConveyorBelt: return num_ConveyorBelt;
    case Staff: return num_Staff;
    case Reception: return num_Reception;
    // Any index outside 0 to 4 lands on the ashes counter, so callers check the range first where
    // it matters, as SetCounter does.
    default: return num_Ashes;
  }
}

int TaskManager::Counter(int chain) const {
  return const_cast<TaskManager*>(this)->CounterField(chain);
}

void TaskManager::SetCounter(int chain, int value) {
  if (chain < 0 || chain >= kChains) return;
  CounterField(chain) = value;
  // The counter must be stored before this call: a reached mission makes BuildChoose build the
  // next row from Counter(chain), which would otherwise still be the old value.
  TaskCompletionJudgmentLogic(chain, value);
  std::vector<int>& schedule = Record().ScheduleList;
  if (schedule.size() < static_cast<std::size_t>(kChains)) schedule.resize(kChains, 0);
  schedule[static_cast<std::size_t>(chain)] = value;
}

int TaskManager::Raise(int chain) {
  SetCounter(chain, Counter(chain) + 1);
  return Counter(chain);
}

// ---- rows --------------------------------------------------------------------------------

void TaskManager::Init() {
  const std::vector<int>& schedule = Record().ScheduleList;
  // Written straight to the fields, not through SetCounter, because there are no rows to judge
  // yet. Chains beyond the end of a shorter saved list start at 0.
  for (int k = 0; k < kChains; ++k)
    CounterField(k) = static_cast<std::size_t>(k) < schedule.size() ? schedule[k] : 0;
  // Has to come before InitTaskItem, which fills TaskDataList and gives the new rows these
  // counters.
  if (Record().TaskDataList.empty()) SeedCountersFromWorld();
  InitTaskItem();
  InitTaskButton();
}

// A record without missions is a new game or one saved before the missions existed. What
// stands in the world is counted (a new game counts nothing), so the chains start where the
// player is and missions already reached are claimable. Mourner groups and urns leave no trace
// in the record; those counters keep what they had.
void TaskManager::SeedCountersFromWorld() {
  const GameData& data = Record();
  // Listed in chain index order. An unlocked staff office counts as one worker by itself, so
  // aILoadLv 2 gives 3.
  const int seeded[kChains] = {CountBuilt(data.CemeteryList, false),
                               CountBuilt(data.CemeteryList, true),
                               static_cast<int>(std::count(data.ConveyorBeltList.begin(),
                                                           data.ConveyorBeltList.end(), true)),
                               data.staffOffice.isStaffOffice ? 1 + data.staffOffice.aILoadLv : 0,
                               num_Reception,
                               num_Ashes};
  std::vector<int>& schedule = Record().ScheduleList;
  schedule.resize(kChains, 0);
  for (int k = 0; k < kChains; ++k) {
    // The larger value wins, so a saved progress of 4 is kept when only 3 can be counted in the
    // world.
    CounterField(k) = std::max(CounterField(k), seeded[k]);
    schedule[static_cast<std::size_t>(k)] = CounterField(k);
  }
}

void TaskManager::InitTaskItem() {
  if (!m_TaskData) {
    MyDebug::Log("TaskManager: no TaskData in the scene; no missions");
    return;
  }
  std::vector<TaskData::Task>& saved = Record().TaskDataList;
  if (saved.empty()) {
    for (int k = 0; k < kChains; ++k) {
      const std::vector<TaskData::Task>& chain = m_TaskData->Chain(k);
      if (chain.empty()) continue;
      // Only the chain's first mission starts here. If its row comes back already claimable,
      // BuildChoose moves the chain on at once, since no later raise would do it for a row that is
      // not in the undone slot.
      TaskItem* row = BuildTaskItem(chain.front(), Counter(k));
      if (row && row->M_Task().TaskState == TaskState::RECEIVE) BuildChoose(row->M_TaskIndex);
    }
    return;
  }
  // Saved missions in other states get no row but stay in the list, because rows refer to missions
  // by index. BuildRow does not append, so the reference and the size hold during the loop.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const TaskState state = saved[i].TaskState;
    if (state == TaskState::UNDONE || state == TaskState::RECEIVE) BuildRow(i, saved[i].Schedule);
  }
}

TaskItem* TaskManager::BuildTaskItem(const TaskData::Task& task, int num) {
  std::vector<TaskData::Task>& list = Record().TaskDataList;
  // The push may move the whole list, so references into TaskDataList taken before this call must
  // not be used after it.
  list.push_back(task);
  return BuildRow(list.size() - 1, num);
}

TaskItem* TaskManager::BuildRow(std::size_t taskIndex, int num) {
  TaskData::Task& task = Record().TaskDataList.at(taskIndex);
  // Init below receives only the index, so the progress has to be in the record by then.
  task.Schedule = num;
  Panel_Game* panel = MainPanel();
  TaskItem* row = GameFactory::Instance().CreateUI<TaskItem>("TaskItem");
  if (!row) {
    MyDebug::Log("TaskManager: the template \"TaskItem\" has no row");
    return nullptr;
  }
  if (panel && panel->Task_Transform) row->transform().SetParent(panel->Task_Transform, false);
  row->Init(taskIndex);
  const int chain = task.TaskID;
  // The state is read after Init, and it decides whether the row takes the chain's slot or waits
  // among the claimable ones.
  if (row->M_Task().TaskState == TaskState::UNDONE) {
    if (chain >= 0 && chain < kChains) UndoneTaskItemList[static_cast<std::size_t>(chain)] = row;
  } else {
    FinishTaskItemList.push_back(row);
  }
  return row;
}

void TaskManager::TaskCompletionJudgmentLogic(int id, int value) {
  TaskItem* row = UndoneTaskItemList[static_cast<std::size_t>(id)];
  if (!row) return;
  row->SetSchedule(value);
  // With a target of 5, a value of 4 only updates the row and stops here; 5 goes on.
  if (value < row->M_Task().MaxValue) return;
  // The reached row leaves its slot: only the chain's next undone mission may take it, so a
  // later raise can never count this row (and pay it) a second time.
  UndoneTaskItemList[static_cast<std::size_t>(id)] = nullptr;
  FinishTaskItemList.push_back(row);
  BuildChoose(row->M_TaskIndex);
}

void TaskManager::BuildChoose(std::size_t reachedIndex) {
  // A copy, not a reference: BuildTaskItem appends to the same list and could move this mission
  // away.
  const TaskData::Task reached = Record().TaskDataList.at(reachedIndex);
  const int chain = reached.TaskID;
  if (!m_TaskData || chain < 0 || chain >= kChains) return;
  const std::vector<TaskData::Task>& missions = m_TaskData->Chain(chain);
  int next = reached.TargetTaskID;
  // Each step moves one mission on; a chain never holds more steps than missions.
  for (std::size_t steps = 0; steps < missions.size(); ++steps) {
    if (next < 0 || static_cast<std::size_t>(next) >= missions.size()) break;
    // With the counter at 6 and targets 5, 6 and 10, reaching the first builds the second as
    // claimable, then the third as undone, which takes the slot and ends the walk.
    TaskItem* row = BuildTaskItem(missions[static_cast<std::size_t>(next)], Counter(chain));
    if (!row || row->M_Task().TaskState == TaskState::UNDONE) return;
    next = row->M_Task().TargetTaskID;
  }
  // The chain has no further undone mission, so later raises only change its counter.
  UndoneTaskItemList[static_cast<std::size_t>(chain)] = nullptr;
}

// ---- shortcuts ---------------------------------------------------------------------------

void TaskManager::InitTaskButton() {
  // Claimable rows get shortcuts first. The loop runs over a copy, so a change to the member list
  // meanwhile cannot upset it.
  for (TaskItem* row : std::vector<TaskItem*>(FinishTaskItemList)) {
    if (SetListBool(row->M_TaskIndex)) LoadTaskButton(*row);
    if (TaskButtonList.size() >= kMostShortcuts) return;
  }
  // Each try adds one shortcut at most and may add none, so the number of tries is bounded too.
  for (int tries = 0; tries < 2 && TaskButtonList.size() < kMostShortcuts; ++tries)
    ChooseTaskItemL();
}

void TaskManager::ChooseTaskItemL() {
  for (int chain : kShortcutPriority) {
    TaskItem* row = UndoneTaskItemList[static_cast<std::size_t>(chain)];
    // A mission that already has a shortcut is passed over: with the cemetery one shown, the
    // conveyor belt is next.
    if (row && SetListBool(row->M_TaskIndex)) {
      LoadTaskButton(*row);
      return;
    }
  }
}

bool TaskManager::SetListBool(std::size_t taskIndex) const {
  return std::none_of(TaskButtonList.begin(), TaskButtonList.end(),
                      [taskIndex](const TaskButton* b) { return b->M_TaskIndex == taskIndex; });
}

void TaskManager::LoadTaskButton(TaskItem& taskItem) {
  TaskButton* shortcut = GameFactory::Instance().CreateUI<TaskButton>("TaskButton");
  if (!shortcut) {
    MyDebug::Log("TaskManager: the template \"TaskButton\" has no shortcut");
    return;
  }
  ParentToShortcuts(*shortcut);
  shortcut->Init(taskItem.M_TaskIndex);
  taskItem.m_TaskButton = shortcut;
  TaskButtonList.push_back(shortcut);
}

void TaskManager::Forget(TaskItem& row) {
  Drop(FinishTaskItemList, &row);
  for (TaskItem*& slot : UndoneTaskItemList)
    if (slot == &row) slot = nullptr;
}

// Only shown is cleared. The slot's made flag stays set, so InitOffice does not bring a removed
// office shortcut back.
void TaskManager::Forget(TaskButton& shortcut) {
  Drop(TaskButtonList, &shortcut);
  for (OfficeShortcutSlot& slot : offices_)
    if (slot.shown == &shortcut) slot.shown = nullptr;
}

// ---- office shortcuts --------------------------------------------------------------------

void TaskManager::InitOffice() {
  const GameData& data = Record();
  const PointManager* points = PointManager::Instance;
  // Without a PointManager the target is null; the shortcut is still made, but LookAt ignores its
  // click.
  auto point = [points](engine::Transform* PointManager::*field) {
    return points ? points->*field : nullptr;
  };
  if (!data.staffOffice.isStaffOffice)
    MakeOfficeShortcut(Office::Staff, "unlock staffoffice", point(&PointManager::staffOfficePoint));
  if (!data.bossOffice.isBossOffice)
    MakeOfficeShortcut(Office::Boss, "unlock bossoffice", point(&PointManager::bossOfficePoint));
  // The piggy bank waits for the staff office, and the incinerator below waits for the boss office
  // and a single, still locked record.
  if (data.staffOffice.isStaffOffice && !data.isPiggyBank)
    MakeOfficeShortcut(Office::PiggyBank, "unlock piggybank", point(&PointManager::PiggyBankUIPos));
  if (data.bossOffice.isBossOffice && data.IncineratorList.size() == 1 &&
      !data.IncineratorList.front().isUnlock)
    MakeOfficeShortcut(Office::Incinerator, "unlock incinerator",
                       point(&PointManager::IncineratorAIPoint));
}

void TaskManager::MakeOfficeShortcut(Office office, const char* text, engine::Transform* target) {
  OfficeShortcutSlot& slot = offices_[static_cast<std::size_t>(office)];
  if (slot.made) return;
  TaskButton* shortcut = GameFactory::Instance().CreateUI<TaskButton>("TaskButton");
  if (!shortcut) return;
  // Set only once the shortcut exists, so a failed creation can be tried again by a later
  // InitOffice.
  slot.made = true;
  slot.shown = shortcut;
  ParentToShortcuts(*shortcut);
  shortcut->InitOffice(text, [this, target] { LookAt(target); });
}

void TaskManager::RemoveOfficeShortcut(Office office) {
  if (TaskButton* shown = offices_[static_cast<std::size_t>(office)].shown) shown->MyReset();
}

TaskButton* TaskManager::OfficeShortcut(Office office) const {
  return offices_[static_cast<std::size_t>(office)].shown;
}

// The player is held while the camera looks away. What the player could do before the first
// look of a run of clicks is what it gets back, unless something else changed it meanwhile
// (a dig that ended lets the player move by itself; one still going keeps it held).
void TaskManager::LookAt(engine::Transform* target) {
  PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  CameraWork* camera = player ? player->gameObject().GetComponent<CameraWork>() : nullptr;
  // Checked before anything changes, so the player is not held without a timer to release it.
  if (!player || !camera || !target) return;
  // A second click during a look finds isMove already false; saving that would leave the player
  // stuck afterwards.
  if (!holding_) heldPlayerCouldMove_ = player->isMove;
  holding_ = true;
  camera->target = target;
  player->isMove = false;
  // Only the latest look may end the hold. With clicks at 0 and 1 second, the timer at 1.5 finds 1
  // against 2 and returns; the one at 2.5 releases the player.
  const int look = ++lookNumber_;
  Tools::SetTiming(kOfficeLookSeconds, [this, look, target] {
    if (look != lookNumber_ || TaskManager::Instance != this) return;
    holding_ = false;
    PlayerCharacter* p =
        CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
    if (!p) return;
    // A camera that has since been pointed elsewhere is left alone.
    if (CameraWork* c = p->gameObject().GetComponent<CameraWork>(); c && c->target == target)
      c->target = &p->transform();
    if (!p->isMove) p->isMove = heldPlayerCouldMove_;
  });
}
