#pragma once
// One row of the task list: icon, mission text, award, progress "(n/max)" and the claim
// button, which works only while the mission is claimable (on the "Selected" background, at
// the top of the list). Claiming pays the award as a shower of coins flying to the wallet.
// The row refers to its mission by index in GameData::TaskDataList, so its progress and state
// are saved with the game.
#include <cstddef>
#include <string>

#include "economy/TaskData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class TaskButton;

namespace engine {
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class TaskItem : public engine::Behaviour {
 public:
  static constexpr float kCoinSpread = 0.5f;    // seconds over which the award's coins leave
  static constexpr float kSoundSpread = 0.85f;  // seconds over which their sounds play
  static constexpr int kCoinValue = 10;

  // Scene-set (child paths of the template).
  engine::UIImage* BG_Image = nullptr;
  engine::UIImage* Icon_Image = nullptr;
  engine::UIText* Name_Text = nullptr;
  engine::UIText* Money_Text = nullptr;
  engine::UIText* Schedule_Text = nullptr;
  engine::UIButton* M_Button = nullptr;
  engine::Transform* Money_Pos = nullptr;  // where the award's coins start

  std::size_t M_TaskIndex = 0;         // the mission: TaskDataList[M_TaskIndex]
  TaskButton* m_TaskButton = nullptr;  // the shortcut that mirrors this row, or none

  TaskItem();

  TaskData::Task& M_Task() const;
  void Init(std::size_t taskIndex);
  void SetSchedule(int num);
  void SetBuuton(TaskState taskState);
  void SetBGImage();
  // The claim button: pays the award, reports it, remembers the mission, ends the row.
  void GetAward();
  // award / 10 coins of 10 (the remainder is not paid), counted as the player's in every
  // save from now until each lands.
  void RefreshMoney(int award);
  void MyReset();

  void Reflect(engine::FieldVisitor& v) override;

 private:
  // "Build cemeteries" + 1 -> "Build cemeteries1".
  std::string Label() const;
};
