#pragma once
// A shortcut on the main panel: "name s/max" while a mission runs, "name √" in green once it
// is claimable; a click opens the task list. The same widget is the yellow office shortcut
// (no mission): its click shows the next office to build.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class TaskButton : public engine::Behaviour {
 public:
  static constexpr const char* kDoneColour = "#48FF89";

  engine::UIText* Name_Text = nullptr;
  engine::UIImage* BG_Image = nullptr;
  engine::UIButton* m_TaskButton = nullptr;
  std::optional<std::size_t> M_TaskIndex;  // the mission in TaskDataList; none for an office

  // A task shortcut for the mission at this index of TaskDataList.
  void Init(std::size_t taskIndex);
  // An office shortcut: yellow text, first among its siblings, click runs onClick.
  void InitOffice(std::string_view text, std::function<void()> onClick);
  void SetSchedule();
  void SetBGImage();
  // Opens the task list ("TaskListPanel" of the main panel).
  void ClickTaskButton();
  void MyReset();

  void Reflect(engine::FieldVisitor& v) override;
};
