/*
 * Runs one row of the task list; progress and state live in the mission's game record, and the row
 * only shows them. SetSchedule limits the progress and derives the state, SetBuuton stores it, and
 * SetBGImage draws from the stored value, with a linked shortcut refreshed along the way. GetAward
 * pays a reached mission out in coins, reports it and saves its label, then MyReset marks it
 * completed and recycles the row together with its shortcut.
 */
#include "ui/TaskItem.h"

#include <string>

#include "core/AssetsPool.h"
#include "core/GameData.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/Tools.h"
#include "economy/TaskManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIText.h"
#include "props/Dollars.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "ui/Panel_Game.h"
#include "ui/TaskButton.h"
#include "ui/UIManager.h"

namespace {

void PlaySound(const char* name) {
  if (AudioManager::Instance) AudioManager::Instance->PlayMultipleSound(name);
}

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

Panel_Game* MainPanel() {
  return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
}

// One award coin leaves the row: it flies from start to the wallet and hands its value over
// there; without a panel to fly on it pays at once. The award was sent to the wallet
// (Wallet::Send) as the player claimed it.
void SendCoin(engine::Vector3 start) {
  const float value = static_cast<float>(TaskItem::kCoinValue);
  Panel_Game* panel = MainPanel();
  Dollars* coin = panel ? GameFactory::Instance().CreateUI<Dollars>("Dollars") : nullptr;
  // Also covers a coin that could not be created, so the wallet still receives the value it was
  // told to expect.
  if (!coin) {
    if (GameManager* gm = GameManager::Instance) gm->GetWallet().Receive(value);
    return;
  }
  coin->transform().SetParent(&panel->transform());
  coin->transform().SetPosition(start);
  coin->Init(value);
}

}  // namespace

TaskItem::TaskItem() {
  DefineOperation("GetAward", [this] { GetAward(); });
}

void TaskItem::Reflect(engine::FieldVisitor& v) {
  v("BG_Image", BG_Image);
  v("Icon_Image", Icon_Image);
  v("Name_Text", Name_Text);
  v("Money_Text", Money_Text);
  v("Schedule_Text", Schedule_Text);
  v("M_Button", M_Button);
  v("Money_Pos", Money_Pos);
}

// Returns a reference into the game record itself, so writing through it changes the mission for
// everyone who reads the record. An index outside the list throws.
TaskData::Task& TaskItem::M_Task() const {
  return GameManager::Instance->Record().TaskDataList.at(M_TaskIndex);
}

void TaskItem::Init(std::size_t taskIndex) {
  transform().SetLocalScale(engine::Vector3::One());
  M_TaskIndex = taskIndex;
  // Cleared before SetSchedule below, which would otherwise refresh a shortcut linked earlier. A
  // new shortcut has to be linked after Init.
  m_TaskButton = nullptr;
  const TaskData::Task& task = M_Task();
  // SetBuuton switches the button object off for COMPLETED, so a reused row must switch it on
  // again.
  if (M_Button) M_Button->gameObject().SetActive(true);
  // This rewrites TaskState from the stored progress, so Init is for unclaimed missions: a
  // COMPLETED one at its target would become claimable again.
  SetSchedule(task.Schedule);
  if (Icon_Image) Icon_Image->SetSprite(std::to_string(task.TaskID));
  if (Name_Text) Name_Text->SetText(task.TaskName);
  if (Money_Text) Money_Text->SetText("$" + std::to_string(task.Award));
  if (M_Button) {
    M_Button->RemoveAllListeners();
    M_Button->AddListener([this] { GetAward(); });
  }
}

void TaskItem::SetSchedule(int num) {
  TaskData::Task& task = M_Task();
  const bool reached = num >= task.MaxValue;
  // With a target of 5, a num of 7 is stored as 5 and makes the mission claimable; a num of 3 is
  // stored as it is and sets it back to UNDONE.
  task.Schedule = reached ? task.MaxValue : num;
  if (Schedule_Text)
    Schedule_Text->SetText("(" + std::to_string(task.Schedule) + "/" +
                           std::to_string(task.MaxValue) + ")");
  SetBuuton(reached ? TaskState::RECEIVE : TaskState::UNDONE);
  if (m_TaskButton) m_TaskButton->SetSchedule();
}

void TaskItem::SetBuuton(TaskState taskState) {
  switch (taskState) {
    // This case and COMPLETED change only the button; the record's TaskState stays as it was.
    case TaskState::NULL_STATE:
      if (M_Button) M_Button->interactable = false;
      break;
    case TaskState::COMPLETED:
      if (M_Button) M_Button->gameObject().SetActive(false);
      break;
    case TaskState::UNDONE:
    case TaskState::RECEIVE:
      if (M_Button) M_Button->interactable = taskState == TaskState::RECEIVE;
      // Stored before the backgrounds are redrawn, since both the row and its shortcut read the
      // state from the record.
      M_Task().TaskState = taskState;
      break;
  }
  SetBGImage();
  if (m_TaskButton) m_TaskButton->SetBGImage();
}

void TaskItem::SetBGImage() {
  const bool claimable = M_Task().TaskState == TaskState::RECEIVE;
  if (BG_Image) BG_Image->SetSprite(claimable ? "Selected" : "Default");
  if (claimable) transform().SetAsFirstSibling();
}

std::string TaskItem::Label() const {
  const TaskData::Task& task = M_Task();
  return AnalyticsEvents::TaskLabel(task.TaskName, task.MaxValue);
}

void TaskItem::GetAward() {
  // A row is claimed once, and only when its target is reached.
  if (M_Task().TaskState != TaskState::RECEIVE) return;
  PlaySound("Button");
  const TaskData::Task& task = M_Task();
  RefreshMoney(task.Award);
  const std::string label = Label();
  Report(AnalyticsEvents::kCompleteMission,
         AnalyticsEvents::CompleteMission(task.TaskName, task.MaxValue));
  GameManager& gm = *GameManager::Instance;
  gm.Statistics().MissionClaimed();
  gm.m_TaskName = label;
  engine::SettingsStore& store = engine::Engine::Current().Settings();
  store.SetString(SaveKeys::TaskName(gm.sceneType), label);
  store.Flush();
  // Comes last: it sets COMPLETED, so a further claim is turned away at the top, and it gives the
  // row to the pool.
  MyReset();
}

void TaskItem::RefreshMoney(int award) {
  // Whole coins only: if a coin were worth 10, an award of 95 would give 9 coins and pay 90. The
  // wallet and the report use this same rounded sum.
  const int count = award / kCoinValue;
  // Taken now and copied into the timers, because the row is already back in the pool when later
  // coins leave.
  const engine::Vector3 start = Money_Pos ? Money_Pos->Position() : transform().Position();
  if (GameManager* gm = GameManager::Instance)
    gm->GetWallet().Send(static_cast<float>(count * kCoinValue));
  for (int i = 0; i < count; ++i) {
    // Runs from 0 to just under 1: four coins leave at 0, 0.25, 0.5 and 0.75 of the spread. With
    // no coins the loop is skipped, so there is no division by zero.
    const float share = static_cast<float>(i) / static_cast<float>(count);
    Tools::SetTiming(kCoinSpread * share, [start] { SendCoin(start); });
    Tools::SetTiming(kSoundSpread * share, [] { PlaySound("Money"); });
  }
  Report(AnalyticsEvents::kCoinGain,
         AnalyticsEvents::CoinGain(Label(), AnalyticsEvents::Number(count * kCoinValue),
                                   AnalyticsEvents::kSourceMission));
}

void TaskItem::MyReset() {
  // Set first, so that the calls below already find the mission completed.
  M_Task().TaskState = TaskState::COMPLETED;
  if (M_Button) M_Button->RemoveAllListeners();
  TaskManager* manager = TaskManager::Instance;
  if (manager) manager->Forget(*this);
  if (m_TaskButton) {
    m_TaskButton->MyReset();
    // Dropped as soon as the shortcut is pooled, so the row cannot refresh a widget that may by
    // then serve another mission.
    m_TaskButton = nullptr;
    if (manager) manager->InitTaskButton();
  }
  // Pooled rows wait at the end of the list, below every row in use.
  transform().SetAsLastSibling();
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}
