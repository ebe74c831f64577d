/*
 * Draws one shortcut in two modes, told apart by whether M_TaskIndex holds a value. Init ties it
 * to a mission, while InitOffice clears the index and takes a fixed text and click. SetSchedule
 * and SetBGImage read the mission's record afresh on each call, so they can be repeated whenever
 * it changes. MyReset undoes either mode and gives the object back to the pool.
 */
#include "ui/TaskButton.h"

#include <string>

#include "core/AssetsPool.h"
#include "core/GameManager.h"
#include "economy/TaskManager.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIText.h"
#include "services/AudioManager.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

constexpr engine::Color kOfficeYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Needs a live GameManager; at() throws for an index outside TaskDataList.
const TaskData::Task& Mission(std::size_t index) {
  return GameManager::Instance->M_GameData().TaskDataList.at(index);
}

}  // namespace

void TaskButton::Reflect(engine::FieldVisitor& v) {
  v("Name_Text", Name_Text);
  v("BG_Image", BG_Image);
  v("m_TaskButton", m_TaskButton);
}

void TaskButton::Init(std::size_t taskIndex) {
  transform().SetLocalScale(engine::Vector3::One());
  M_TaskIndex = taskIndex;
  SetBGImage();
  SetSchedule();
  if (m_TaskButton) {
    // Listeners add up, so the old ones go first; otherwise a second Init would make one click run
    // the handler twice.
    m_TaskButton->RemoveAllListeners();
    m_TaskButton->AddListener([this] { ClickTaskButton(); });
  }
}

void TaskButton::InitOffice(std::string_view text, std::function<void()> onClick) {
  // With no index, later calls to SetSchedule and SetBGImage return early and leave the office
  // look alone.
  M_TaskIndex.reset();
  if (BG_Image) BG_Image->SetSprite("MainDefault");
  if (Name_Text) {
    Name_Text->SetText(text);
    Name_Text->SetColor(kOfficeYellow);
  }
  transform().SetAsFirstSibling();
  transform().SetLocalScale(engine::Vector3::One());
  if (m_TaskButton) {
    m_TaskButton->RemoveAllListeners();
    m_TaskButton->AddListener(std::move(onClick));
  }
}

void TaskButton::SetSchedule() {
  if (!M_TaskIndex || !Name_Text) return;
  const TaskData::Task& task = Mission(*M_TaskIndex);
  // The text follows the count, not TaskState: 3 of 5 gives a white "name 3/5", 5 of 5 gives "name
  // √" in the done colour.
  if (task.Schedule < task.MaxValue) {
    Name_Text->SetColor(engine::Color::White());
    Name_Text->SetText(task.TaskName + " " + std::to_string(task.Schedule) + "/" +
                       std::to_string(task.MaxValue));
  } else {
    Name_Text->SetColor(engine::Color::ParseHtml(kDoneColour).value_or(engine::Color::White()));
    Name_Text->SetText(task.TaskName + " √");
  }
}

void TaskButton::SetBGImage() {
  if (!M_TaskIndex) return;
  const bool claimable = Mission(*M_TaskIndex).TaskState == TaskState::RECEIVE;
  if (BG_Image) BG_Image->SetSprite(claimable ? "MainSelected" : "MainDefault");
  // Only a claimable shortcut moves to the front; the others keep their place.
  if (claimable) transform().SetAsFirstSibling();
}

void TaskButton::ClickTaskButton() {
  if (AudioManager::Instance) AudioManager::Instance->PlayMultipleSound("Button");
  Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  if (!panel) return;
  if (engine::GameObject* list = panel->gameObject().FindChild("TaskListPanel"))
    list->SetActive(true);
}

void TaskButton::MyReset() {
  if (Name_Text) Name_Text->SetColor(engine::Color::White());
  if (m_TaskButton) m_TaskButton->RemoveAllListeners();
  if (TaskManager::Instance) TaskManager::Instance->Forget(*this);
  M_TaskIndex.reset();
  // Pooled shortcuts wait below every shortcut in use.
  transform().SetAsLastSibling();
  // Last, because from here on the pool may hand the object out again.
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}
